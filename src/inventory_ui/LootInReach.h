#pragma once
// Loot in the player's reach and the loot button: the reach reports loot
// colliders (and water sources) as they come and go, the button takes the
// first live one and its prompt names it. It sits on the game controller's
// object, where the loot button's binding points, and is one of the scene's
// services.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

namespace inventory_ui {

class LootItem;

class LootInReach : public engine::Component {
public:
    engine::Ref<engine::SceneObject> btnLoot;  // the loot button
    engine::Ref<engine::ui::Text> lootName;    // the prompt by the button: what it takes
    // Loot colliders in the player's reach, in the order they came.
    std::vector<engine::Ref<engine::Collider>> lootsInRange;

    // What the player calls the loot or water source of this collider ("Crate",
    // "Spring", "Coconut"); empty for anything else.
    static std::string NameOf(const engine::Collider& collider);
    // The name of what the button takes now: the first live one in reach.
    std::string NameInReach() const;

    // Shows the loot button on an enter; a leave hides it only when no other live loot stays in reach.
    void ProcessLoot(engine::Collider& other, bool isEnter);
    // The loot button: takes the first live pickup in reach, or opens the first
    // container in the box screen.
    void LootTheItem();
    // One of the pickup's kind.
    void LootTheItem(LootItem& item);
    // The box screen shows the container's store beside the player's.
    void Loot2backpack(LootItem& item);

    void OnFrame() override;

private:
    // The prompt names what the shown button takes.
    void ShowName();
    // Only what the button would take glows.
    void Highlight();
    // A taken pickup leaves the world: remembered for the save, or hidden until its spot respawns it.
    void Gone(LootItem& item);

    engine::Ref<LootItem> highlighted;
};

}  // namespace inventory_ui
