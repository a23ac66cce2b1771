#include "shop/Shop.h"

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/PlayerController.h"
#include "core/SaveKeys.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/ItemStats.h"
#include "services/GameServices.h"

#include <algorithm>
#include <string>

namespace shop {

ENGINE_COMPONENT(Shop, "Shop") {
    c.Field("weaponName", &Shop::weaponName);
    c.Field("btnImg", &Shop::btnImg);
    c.Field("btnTxt", &Shop::btnTxt);
    c.Field("btnTxt2", &Shop::btnTxt2);
    c.Field("btnPrice", &Shop::btnPrice);
    c.Field("weaponIndex", &Shop::weaponIndex, engine::Within(0, 1000));
    c.Field("mags", &Shop::mags);
    c.Field("price", &Shop::price, engine::Within(0, 1000000000));
    c.Field("money", &Shop::money);
    c.Field("txtMoney", &Shop::txtMoney);
    c.Field("moneyFormat", &Shop::moneyFormat);
    c.Field("priceFormat", &Shop::priceFormat);
    c.Field("magsFormat", &Shop::magsFormat);
    c.Method("Show", &Shop::Show);
    c.Method("Close", &Shop::Close);
    c.Method("Open", &Shop::Open);
    c.Method("Buy", &Shop::Buy);
    c.Method("GetShopPrefs", &Shop::GetShopPrefs);
    c.Method("SaveShopPrefs", &Shop::SaveShopPrefs);
    c.Method("UpdateBtn", &Shop::UpdateBtn);
}

namespace {
// Guns and the bow load from the backpack; a grenade in hand is its own ammunition.
bool TakesAmmunition(const combat::Weapon& w) {
    return w.Reloads() || w.weaponType == combat::WeaponType::Grenade;
}

template <typename T>
T* At(const std::vector<engine::Ref<T>>& refs, int i) {
    return i >= 0 && i < static_cast<int>(refs.size()) ? refs[i].Get() : nullptr;
}
}  // namespace

int Shop::RackIndex(int slot) const {
    return slot >= 0 && slot < static_cast<int>(weaponIndex.size()) ? weaponIndex[slot] : slot;
}

combat::Weapon* Shop::WeaponOf(int slot) const {
    const combat::WeaponController* rack = services::Get<combat::WeaponController>();
    if (rack == nullptr || slot < 0 || slot >= kSlots) return nullptr;
    return rack->InSlot(RackIndex(slot));
}

void Shop::OnEnable() {
    // Shown by whatever button (the pause panel's, the menu's): read what it shows now.
    GetShopPrefs();
    Open();
}

void Shop::Show() {
    engine::SceneObject& panel = GetSceneObject();
    if (panel.ActiveSelf()) return;
    panel.SetActive(true);
    // Over the pause panel: the back key closes the shop first.
    if (core::GamePause* pause = services::Get<core::GamePause>()) {
        pause->PanelOpened(panel, core::PauseReason::Menu, [self = engine::Ref<Shop>(this)] {
            if (self) self->Close();
        });
    }
}

void Shop::Close() {
    SaveShopPrefs();
    core::ClosePausingPanel(GetSceneObject(), core::PauseReason::Menu);
}

void Shop::Open() {
    // Without the player (the menu) the shop shows the kept counts and the coins the game
    // saved, and sells nothing: a magazine goes into the player's backpack.
    if (const core::PlayerController* player = services::Get<core::PlayerController>()) {
        money = player->money;
    } else {
        money = engine::Prefs::GetInt(core::save_keys::kMoney, core::PlayerController::kStartingMoney);
    }
    ShowAll();
}

void Shop::ShowAll() {
    mags.resize(kSlots, 0);
    for (int slot = 0; slot < kSlots; ++slot) {
        // A magazine is an ammunition item: the backpack's count is the one that reloads
        // (weapons of one ammunition share it).
        if (const combat::Weapon* w = WeaponOf(slot); w != nullptr && TakesAmmunition(*w)) mags[slot] = w->Carried();
        UpdateBtn(slot);
    }
    if (txtMoney) txtMoney->text = engine::Log::FormatRuntime(moneyFormat, money);
}

void Shop::UpdateBtn(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    mags.resize(kSlots, 0);
    const int cost = slot < static_cast<int>(price.size()) ? price[slot] : 0;
    const glm::vec4 tint = money >= cost ? kAffordable : kTooDear;
    if (engine::ui::Text* name = At(btnTxt, slot)) {
        name->text = slot < static_cast<int>(weaponName.size()) ? weaponName[slot] : std::string();
        name->color = tint;
    }
    if (engine::ui::Text* count = At(btnTxt2, slot)) count->text = engine::Log::FormatRuntime(magsFormat, mags[slot]);
    if (engine::ui::Text* label = At(btnPrice, slot)) {
        label->text = engine::Log::FormatRuntime(priceFormat, cost);
        label->color = tint;
    }
    if (txtMoney) txtMoney->text = engine::Log::FormatRuntime(moneyFormat, money);
}

void Shop::Buy(int slot) {
    if (slot < 0 || slot >= kSlots || slot >= static_cast<int>(price.size())) return;
    const int cost = price[slot];
    if (money < cost) return;  // the red price said so beforehand
    core::PlayerController* player = services::Get<core::PlayerController>();
    core::ItemActions* actions = services::Get<core::ItemActions>();
    combat::Weapon* w = WeaponOf(slot);
    const records::ItemStats* record = w != nullptr ? combat::CatalogueRecord(w->itemType) : nullptr;
    // Coins go only for a magazine that can be handed over.
    if (player == nullptr || actions == nullptr || record == nullptr || !TakesAmmunition(*w)) return;
    if (w->bulletsInMag < w->bulletsMagSize) w->bulletsInMag = w->bulletsMagSize;
    mags.resize(kSlots, 0);
    mags[slot] += 1;
    money -= cost;
    player->money = money;
    // One item is one magazine: the reloads take it from the backpack.
    actions->GrantBought(record->bullettype, 1);
    ShowAll();  // the balance tints every price
    w->bulletsMag = mags[slot];
    w->canFire = true;
    w->ShowHeld();
}

void Shop::GetShopPrefs() {
    mags.assign(kSlots, 0);
    for (int slot = 0; slot < kSlots; ++slot) mags[slot] = engine::Prefs::GetInt(core::save_keys::MagazinesKey(slot), 0);
}

void Shop::SaveShopPrefs() {
    mags.resize(kSlots, 0);
    for (int slot = 0; slot < kSlots; ++slot) engine::Prefs::SetInt(core::save_keys::MagazinesKey(slot), mags[slot]);
    // Only a weapon the player carries: weapons of one ammunition share the magazines bought.
    const combat::WeaponController* rack = services::Get<combat::WeaponController>();
    for (int slot = 0; slot < kSlots && rack != nullptr; ++slot) {
        combat::Weapon* w = WeaponOf(slot);
        if (w != nullptr && w->Reloads() && w->bulletsInMag == 0 && rack->Carries(RackIndex(slot))) w->WeaponRechargeNow();
    }
}

}  // namespace shop
