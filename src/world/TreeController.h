#pragma once
// A tree or a water source the player strikes. A tree loses a point a strike,
// shows what is left in the HUD's tree bar, and once felled (toppling first when it
// may) rolls its loot into the player's store, gives experience and goes. A
// water source changes nothing and rolls its loot on every strike.

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "records/CraftingRecipe.h"
#include "records/HitLinks.h"

#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace world {

class TreeController : public engine::Component, public records::StrikeTarget {
public:
    static constexpr int kFellExperience = 10;

    bool isWater = false;
    std::string shownName;  // a water source's name in the loot prompt ("Spring")
    int treeHealth = 0;  // set to treeHealthMax on the first frame; may go below zero
    int treeHealthMax = 5;
    int speed = 8;             // the push that topples it
    float timeToLive = 10.0f;  // from the fatal strike to the removal
    bool destroyImmediately = true;
    records::CraftingRecipe loot;  // only the ingredients: a kind and how many may come
    engine::Ref<engine::AudioSource> chopSound;
    bool isAlive = true;

    // Told when the felled tree is done with; when anyone listens (a pool of trees),
    // the listener takes the object back instead of it being destroyed.
    engine::CallbackList<TreeController&> Removed;

    bool IsWaterSource() const override { return isWater; }
    std::string ShownName() const override { return shownName; }
    void ChangeHealth(int amount) override;
    void UpdateHealth();
    void TakeLoot();
    engine::Routine DestroyTree();
    // A pooled tree stands again at full health with this loot.
    void Reset(const records::CraftingRecipe& newLoot);

    void OnFirstFrame() override;

private:
    engine::Ref<engine::Rigidbody> body_;
};

}  // namespace world
