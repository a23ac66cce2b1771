#include "inventory_ui/LootInReach.h"

#include "core/GameController.h"
#include "core/ItemActions.h"
#include "core/LootMemory.h"
#include "inventory_ui/SpawnItems.h"

#include "records/ItemType.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/BoxScreen.h"
#include "inventory_ui/Box_pack.h"
#include "inventory_ui/InventoryPanel.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneObject.h"
#include "records/HitLinks.h"
#include "services/GameServices.h"

#include <algorithm>

namespace inventory_ui {

ENGINE_COMPONENT(LootInReach, "LootInReach") {
    c.Field("btnLoot", &LootInReach::btnLoot);
    c.Field("lootName", &LootInReach::lootName);
    c.Method("LootTheItem", static_cast<void (LootInReach::*)()>(&LootInReach::LootTheItem));
}

namespace {
records::StrikeTarget* WaterSourceOf(const engine::Collider& collider) {
    auto* strike = collider.GetSceneObject().GetComponentInParent<records::StrikeTarget>();
    return strike != nullptr && strike->IsWaterSource() ? strike : nullptr;
}
}  // namespace

std::string LootInReach::NameOf(const engine::Collider& collider) {
    if (const LootItem* item = collider.GetComponent<LootItem>()) return item->ShownName();
    if (const records::StrikeTarget* water = WaterSourceOf(collider)) {
        std::string name = water->ShownName();
        return name.empty() ? "Water" : name;
    }
    return {};
}

std::string LootInReach::NameInReach() const {
    for (const engine::Ref<engine::Collider>& c : lootsInRange) {
        if (c) return NameOf(*c);
    }
    return {};
}

void LootInReach::ShowName() {
    if (!lootName || !btnLoot || !btnLoot->ActiveSelf()) return;
    std::string name = NameInReach();
    if (lootName->text != name) lootName->text = std::move(name);
}

// Loot can go without leaving the reach (taken, destroyed), so the prompt follows the list every frame.
void LootInReach::OnFrame() {
    ShowName();
    Highlight();
}

void LootInReach::Highlight() {
    LootItem* first = nullptr;
    for (const engine::Ref<engine::Collider>& c : lootsInRange) {
        if (!c) continue;
        first = c->GetComponent<LootItem>();  // a water source has none and shows nothing
        break;
    }
    if (highlighted == first) return;
    if (highlighted) highlighted->SetHighlighted(false);
    highlighted = first;
    if (first != nullptr) first->SetHighlighted(true);
}

void LootInReach::ProcessLoot(engine::Collider& other, bool isEnter) {
    const auto found = std::find(lootsInRange.begin(), lootsInRange.end(), &other);
    if (isEnter) {
        if (found == lootsInRange.end()) lootsInRange.emplace_back(&other);
    } else {
        // Loot the button took is out of the list already; its object going away
        // must not hide the button while other loot is still in reach.
        if (found == lootsInRange.end()) return;
        lootsInRange.erase(found);
    }
    const bool anyLive = std::any_of(lootsInRange.begin(), lootsInRange.end(),
                                     [](const engine::Ref<engine::Collider>& c) { return static_cast<bool>(c); });
    if (btnLoot) btnLoot->SetActive(isEnter || anyLive);
    ShowName();  // the button is not shown for a frame with what was in reach before
}

void LootInReach::LootTheItem() {
    std::erase_if(lootsInRange, [](const engine::Ref<engine::Collider>& c) { return !c; });
    if (lootsInRange.empty()) {
        if (btnLoot) btnLoot->SetActive(false);
        return;
    }
    engine::Collider* collider = lootsInRange.front().Get();
    LootItem* item = collider->GetComponent<LootItem>();
    if (item == nullptr) {
        // A water source gives to the button what it gives a fist's strike, and stays in reach.
        if (records::StrikeTarget* water = WaterSourceOf(*collider)) {
            water->ChangeHealth(0);
            return;
        }
    } else {
        if (!item->doDestroyObject) {
            BoxScreen* box = services::Get<BoxScreen>();
            if (box == nullptr) {
                engine::Log::InfoAt(this, "No box screen to open {0} in", collider->GetSceneObject().name);
                return;
            }
            // Over the intro, the tutorial, an outcome screen or another panel nothing opens.
            if (!box->Open()) return;
            Loot2backpack(*item);
        } else {
            const core::GameController* gc = services::Get<core::GameController>();
            if (gc != nullptr && gc->plaingpanel) gc->plaingpanel->SetActive(true);
            LootTheItem(*item);  // a pickup pauses nothing, so it has nothing to release
        }
    }
    if (item == nullptr || item->isFinite) {
        std::erase(lootsInRange, engine::Ref<engine::Collider>(collider));
        if (item != nullptr && item->doDestroyObject && item->type != records::ItemType::Bottle) Gone(*item);
    }
    if (lootsInRange.empty() && btnLoot) btnLoot->SetActive(false);
}

void LootInReach::LootTheItem(LootItem& item) {
    if (auto* actions = services::Get<core::ItemActions>()) actions->LootTheItem(item.type, 1);
}

void LootInReach::Gone(LootItem& item) {
    // A pickup of a respawn spot only hides until the spot shows it again.
    if (item.parentSI) {
        item.parentSI->SetActive(false);
        return;
    }
    if (auto* memory = services::Get<core::LootMemory>()) memory->Take(item.GetSceneObject().name);
    engine::Engine::Get().Destroy(&item.GetSceneObject());
}

void LootInReach::Loot2backpack(LootItem& item) {
    Box_pack* box = services::Get<Box_pack>();
    if (box == nullptr) return;
    box->SetLoot(&item);
    // The weapon controller's ammunition count comes with that controller.
    if (box->inventoryPanel) {
        if (auto* grid = box->inventoryPanel->Layout()) grid->SetEnabled(true);
    }
}

}  // namespace inventory_ui
