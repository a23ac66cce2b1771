#pragma once
// The weapon rack of one carrier: the player (on "FPSController") or a hostile
// person (isBot). It keeps exactly one weapon selected, relays the held fire
// button to it, aims the carrier's arm, sizes the melee hit volume for the
// selected weapon and, for the player, keeps each gun's spare magazines equal
// to the ammunition items in the player's store. Equipping (the item actions)
// reaches it as records::WeaponSwitch, the ammunition texts as records::WeaponSlots.

#include "engine/core/Component.h"
#include "records/GameLinks.h"
#include "records/ItemActionLinks.h"
#include "records/ItemType.h"

#include <vector>

namespace engine {
class BoxCollider;
}
namespace records {
class Inventory;
}

namespace combat {

class Weapon;

class WeaponController : public engine::Component, public records::WeaponSwitch, public records::WeaponSlots {
public:
    std::vector<engine::Ref<Weapon>> weapons;  // an index is a weapon id; index 4 is the flare gun
    int currentWeaponId = 0;
    records::ItemType currentWeaponType = records::ItemType::Fists;
    bool isFire = false;
    bool isAttacking = false;  // written by the selected melee weapon
    bool isBot = false;
    engine::Ref<engine::Transform> arm;
    engine::Ref<engine::BoxCollider> meleeTrigger;  // the melee hit volume, normally off
    engine::Ref<engine::SceneObject> fireFlare;     // the scene's flare marker, taken on the first frame
    engine::Ref<engine::SceneObject> inventoryPanel, BoxPanel, playingPanel;

    void SetFire(bool on);
    void Fire();
    void ChangeWeaponTo(records::ItemType type) override;
    void ChangeWeaponTo(int id);
    void ChangeWeaponToZERO();
    void ArtTo(const glm::vec3& point);
    void SwitchMeleeTrigger(bool on);
    void UpdateBullet();
    void SetBullet(records::ItemType type, int i);
    void CloseInventory() override;

    Weapon* Current() const;
    Weapon* InSlot(int slot) const;
    int CurrentWeaponId() const override { return currentWeaponId; }
    int BulletsInMag(int slot) const override;
    int BulletsCarried(int slot) const override;
    bool Carries(int slot) const override;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    // The ammunition text of the selected slot, for the player's rack.
    void UpdateAmmoText() const;
    void OnItemChanged(records::Inventory& store, records::ItemType type);
    // The desktop and touch controls of the fire button, read once a frame.
    bool FireHeld() const;

    engine::Ref<records::Inventory> inventory;
    int changedToken_ = 0;
    bool heldLastFrame_ = false;
};

}  // namespace combat
