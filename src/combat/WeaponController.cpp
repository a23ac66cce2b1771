/*
 * Holds a carrier's weapons by slot, keeps one selected and passes the fire state to it each
 * frame. For the player the frame step reads the controls and changes isFire when they change; a
 * bot's isFire is set from outside. Switching by kind finds the slot, refreshes its ammunition and
 * then switches by slot, which deactivates the old weapon, activates the new one and sizes the
 * melee volume. Spare magazines are recounted from the player's store when ammunition changes
 * there or a weapon is switched.
 */
#include "combat/WeaponController.h"

#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "combat/Weapon.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerController.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/physics/BoxCollider.h"
#include "records/ItemActionLinks.h"
#include "records/Inventory.h"
#include "records/ItemStats.h"
#include "survival/PlayerData.h"

#include <nlohmann/json.hpp>

namespace combat {

ENGINE_COMPONENT(WeaponController, "WeaponController") {
    c.Field("weapons", &WeaponController::weapons);
    c.Field("isBot", &WeaponController::isBot);
    c.Field("arm", &WeaponController::arm);
    c.Field("meleeTrigger", &WeaponController::meleeTrigger);
    c.Field("inventoryPanel", &WeaponController::inventoryPanel);
    c.Field("BoxPanel", &WeaponController::BoxPanel);
    c.Field("playingPanel", &WeaponController::playingPanel);
    c.Method("SetFire", &WeaponController::SetFire);
    c.Method("Fire", &WeaponController::Fire);
    c.Method("ChangeWeaponToZERO", &WeaponController::ChangeWeaponToZERO);
    c.Method("SwitchMeleeTrigger", &WeaponController::SwitchMeleeTrigger);
    c.Method("UpdateBullet", &WeaponController::UpdateBullet);
    c.Method("CloseInventory", &WeaponController::CloseInventory);
}

namespace {
constexpr int kFlareGun = 4;

// The player's selected weapon and its rounds, for the run report.
const bool registered = [] {
    // The section is registered during static initialisation, but its callback runs later, so it
    // checks for the engine, the rack and a selected weapon and reports null when one is absent.
    engine::Application::AddReportSection("weapon", []() -> nlohmann::json {
        if (!engine::Engine::Exists()) return nullptr;
        const WeaponController* rack = services::Get<WeaponController>();
        const Weapon* w = rack != nullptr ? rack->Current() : nullptr;
        if (w == nullptr) return nullptr;
        return {{"selected", w->Name()},
                {"itemType", records::ItemTypeName(w->itemType)},
                {"bulletsInMag", w->bulletsInMag},
                {"bulletsMag", w->bulletsMag},
                {"spareRounds", w->bulletsMag * w->bulletsMagSize},
                {"reloading", w->Reloading()},
                {"fishOnLine", static_cast<bool>(w->caughtFish)}};
    });
    return true;
}();

// A kind without a catalogue record yields Fists, so callers always get a valid enum value.
records::ItemType AmmunitionOf(records::ItemType type) {
    const records::ItemStats* record = CatalogueRecord(type);
    return record != nullptr ? record->bullettype : records::ItemType::Fists;
}
}  // namespace

// Null covers both an index out of range and an empty slot, so callers need only one check.
Weapon* WeaponController::InSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[slot].Get();
}

Weapon* WeaponController::Current() const { return InSlot(currentWeaponId); }

int WeaponController::BulletsInMag(int slot) const {
    const Weapon* w = InSlot(slot);
    return w != nullptr ? w->bulletsInMag : 0;
}

// Spare rounds outside the magazine: 3 ammunition items with a magazine size of 30 give 90.
int WeaponController::BulletsCarried(int slot) const {
    const Weapon* w = InSlot(slot);
    return w != nullptr ? w->bulletsMag * w->bulletsMagSize : 0;
}

// The store is bound on the first frame of the player's rack only, so this is false before then
// and for a bot.
bool WeaponController::Carries(int slot) const {
    const Weapon* w = InSlot(slot);
    return w != nullptr && inventory && inventory->GetItemsCount(w->itemType) > 0;
}

void WeaponController::UpdateAmmoText() const {
    if (isBot) return;
    if (core::PlayerController* outcome = services::Get<core::PlayerController>()) outcome->UpdateWGUI();
}

void WeaponController::OnCreate() {
    if (isBot) return;
    for (const engine::Ref<Weapon>& w : weapons) {
        if (!w) continue;
        // Gives each weapon its way back to this rack and hides its model, so that nothing shows
        // until a weapon is activated.
        w->wp.Reset(this);
        if (w->weaponObject) w->weaponObject->SetActive(false);
    }
}

void WeaponController::OnFirstFrame() {
    if (isBot) return;
    fireFlare.Reset(services::Named(services::names::kGlobalFire));
    if (fireFlare) fireFlare->SetActive(false);
    // The size check lets a rack with four slots or fewer go without a flare gun.
    if (static_cast<int>(weapons.size()) > kFlareGun && weapons[kFlareGun]) weapons[kFlareGun]->isFlare = true;
    // The panels default to the game controller's, so the rack can be a template.
    if (core::GameController* gc = services::Get<core::GameController>()) {
        if (!inventoryPanel) inventoryPanel = gc->inventorypanel;
        if (!BoxPanel) BoxPanel = gc->boxpanel;
        if (!playingPanel) playingPanel = gc->plaingpanel;
    }
    inventory.Reset(services::Get<records::PlayerStore>());
    if (inventory) {
        // The callback captures this, so the token is kept for OnDestroy to remove it; a token of
        // 0 means nothing is subscribed.
        changedToken_ = inventory->ItemChanged.Add(
            [this](records::Inventory& store, records::ItemType type) { OnItemChanged(store, type); });
    }
}

void WeaponController::OnDestroy() {
    if (inventory && changedToken_ != 0) inventory->ItemChanged.Remove(changedToken_);
    changedToken_ = 0;
}

// The type only decides whether to recount; UpdateBullet then counts the selected weapon's own
// ammunition, whichever of the three changed.
void WeaponController::OnItemChanged(records::Inventory&, records::ItemType type) {
    // The held gun or bow reloads as soon as its ammunition arrives (crafted arrows too).
    if (type == records::ItemType::PostolBullet || type == records::ItemType::RifleBullet ||
        type == records::ItemType::Arrow) {
        UpdateBullet();
    }
}

// The button counts at once; a pointer press counts only while the building placer, if there is
// one, does not claim the pointer.
bool WeaponController::FireHeld() const {
    if (engine::Input::Button("Fire")) return true;
    if (!engine::PointerLock::Pressed()) return false;
    const records::BuildingPlacer* placer = services::Get<records::BuildingPlacer>();
    return placer == nullptr || !placer->TakesPointer();
}

void WeaponController::OnFrame() {
    if (!isBot) {
        const bool held = FireHeld();
        // Only a change of the control calls SetFire, so a value set through SetFire by something
        // else lasts until the control next changes.
        if (held != heldLastFrame_) SetFire(held);
        heldLastFrame_ = held;
    }
    if (isFire) Fire();
}

void WeaponController::Fire() {
    // Under a panel, a screen or the pause menu nothing is swung or shot.
    if (!core::GameIsRunning()) return;
    if (Weapon* w = Current()) w->Fire();
}

// Letting go looses a drawn bow through ReleaseBow. While the game is not running the flag still
// changes, but the weapon is not told.
void WeaponController::SetFire(bool on) {
    isFire = on;
    if (on || !core::GameIsRunning()) return;
    if (Weapon* w = Current()) w->ReleaseBow();
}

void WeaponController::UpdateBullet() {
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        const Weapon* w = weapons[i].Get();
        // Slots are matched by kind rather than by currentWeaponId, so every slot holding the
        // selected kind is refreshed.
        if (w == nullptr || w->itemType != currentWeaponType || !w->Reloads()) continue;
        SetBullet(AmmunitionOf(currentWeaponType), i);
    }
}

// Sets a slot's spare magazines to the number of matching items in the store. If the count goes
// from 0 to 2 with an empty magazine, bulletsMag becomes 2 and a reload starts; with rounds still
// loaded only the count changes.
void WeaponController::SetBullet(records::ItemType type, int i) {
    if (i < 0 || i >= static_cast<int>(weapons.size()) || !weapons[i]) return;
    Weapon& w = *weapons[i];
    records::Inventory* store = services::Get<records::PlayerStore>();
    if (store == nullptr) {
        w.bulletsMag = 0;
        return;
    }
    const int count = store->GetItemsCount(type);
    if (count == w.bulletsMag) return;
    w.bulletsMag = count;
    if (count > 0 && w.bulletsInMag == 0) w.Recharge();
}

// Selects the first slot that holds the kind; if none does, the selection stays as it was.
void WeaponController::ChangeWeaponTo(records::ItemType type) {
    int id = -1;
    for (int i = 0; i < static_cast<int>(weapons.size()); ++i) {
        if (weapons[i] && weapons[i]->itemType == type) {
            id = i;
            break;
        }
    }
    if (id < 0) return;
    Weapon& w = *weapons[id];
    if (w.Reloads()) {
        // SetBullet returns early when the count has not changed, so an empty magazine with spares
        // already counted gets its reload here.
        if (w.bulletsInMag == 0) w.Recharge();
        SetBullet(AmmunitionOf(type), id);
    }
    if (!isBot) {
        if (survival::PlayerData* vitals = services::Get<survival::PlayerData>()) {
            vitals->typeofitem = type;
            vitals->numberofweapon = id;
        }
    }
    ChangeWeaponTo(id);
    // Set last, because the switch by slot still needs the old kind for its recount and does not
    // change this field itself.
    currentWeaponType = type;
}

void WeaponController::ChangeWeaponTo(int id) {
    if (id < 0 || id >= static_cast<int>(weapons.size()) || !weapons[id]) return;
    // The previous selection's gun count first: currentWeaponType still names it.
    if (WeaponController* player = isBot ? services::Get<WeaponController>() : this) player->UpdateBullet();
    // The slot left keeps its last rounds on its text; the new one shows its own.
    UpdateAmmoText();
    // Off before on: when the slot is already the selected one, the same weapon is switched off
    // and ends up active.
    if (Weapon* previous = Current()) previous->SetActive(false);
    Weapon& w = *weapons[id];
    w.SetActive(true);
    if (w.weaponType == WeaponType::Melee && meleeTrigger) {
        // The volume runs from 0.5 behind its origin to attackDistance - 0.5 ahead. A distance of
        // 3 gives depth 3 and centre 1, so it spans -0.5 to 2.5.
        meleeTrigger->size.z = w.attackDistance;
        meleeTrigger->center = glm::vec3(0.0f, 0.0f, (w.attackDistance - 1.0f) * 0.5f);
    }
    // Changed only after the old weapon was fetched through Current(), and before the text update
    // so that it sees the new slot.
    currentWeaponId = id;
    UpdateAmmoText();
    if (!isBot) CloseInventory();
}

// Deactivates every weapon but keeps currentWeaponId and currentWeaponType, so Current() still
// returns the last selection.
void WeaponController::ChangeWeaponToZERO() {
    for (const engine::Ref<Weapon>& w : weapons) {
        if (w) w->SetActive(false);
    }
}

void WeaponController::ArtTo(const glm::vec3& point) {
    if (!arm) return;
    arm->LookAt(point);
    const glm::vec3 e = arm->Euler();
    // LookAt sets the whole rotation; writing the angles back with z at 0 keeps the aim and drops
    // any roll.
    arm->SetEuler({e.x, e.y, 0.0f});
}

void WeaponController::SwitchMeleeTrigger(bool on) {
    if (meleeTrigger) meleeTrigger->SetEnabled(on);
}

void WeaponController::CloseInventory() {
    // The pause owner shows the playing panel again once nothing holds play.
    for (const engine::Ref<engine::SceneObject>& panel : {inventoryPanel, BoxPanel}) {
        if (panel && panel->ActiveSelf()) core::ClosePausingPanel(*panel);
    }
    // Asked after the panels are closed, so a hold that closing them releases no longer counts.
    // With no pause owner the playing panel is shown directly.
    const core::GamePause* pause = services::Get<core::GamePause>();
    if (playingPanel && (pause == nullptr || !pause->AnyHeld())) playingPanel->SetActive(true);
}

}  // namespace combat
