#pragma once
// One weapon a carrier holds: fists or a melee weapon, a gun, a bow, a grenade
// thrower or a fishing rod. It turns the held fire button into timed attacks
// (a ray, a swing resolved by the controller's hit volume, a nocked and loosed
// arrow, a thrown grenade, a cast line), counts its magazine, reloads from the
// player's store and drives its arms' state machine ("ChangeWeapon", "Attack",
// "Pose"). The same component serves the player and hostile people (isBot).

#include "combat/WeaponKinds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "records/ItemType.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace core {
class PlayerController;
}

namespace records {
struct ItemStats;
}

namespace combat {

class WeaponController;

// The catalogue's record of a kind (its `bullettype` is a gun's ammunition), or none.
const records::ItemStats* CatalogueRecord(records::ItemType type);

class Weapon : public engine::Component {
public:
    records::ItemType itemType = records::ItemType::Fists;
    WeaponType weaponType = WeaponType::Melee;
    AnimationType animationType = AnimationType::Fist;
    bool isBot = false;
    bool isActive = false;
    bool canFire = true;

    int damage = 10;
    float attackDistance = 100.0f;  // a gun's ray; a melee weapon's hit volume depth
    int weight = 10;                // energy one swing of the player costs
    int bulletsInMag = 0;
    int bulletsMagSize = 0;
    int bulletsMag = 0;             // the player's: ammunition items in the store, one a magazine
    float shootDelay = 0.5f;
    float rechargeDelay = 2.0f;     // a reload lasts half of it
    float swingTime = 1.0f;
    bool swingDone = true;

    engine::Ref<engine::Transform> arrowPlace;
    engine::Template arrowTemplate;
    engine::Ref<engine::SceneObject> arrowObject;  // the arrow nocked now
    float bowPullTime = 1.0f;  // to draw the bow fully, or to cast the line
    bool bowIsPulled = false;  // drawn; for the rod, the line is out

    engine::Ref<engine::Collider> tipCollider;  // the rod's tip
    bool fishIsCaught = false;
    float fishTime = 20.0f;
    float fishTimer = 0.0f;    // set when the tip touches water
    float fishingChance = 0.2f;
    engine::Ref<engine::Rigidbody> playerRbody;  // its speed breaks off fishing
    engine::Template fishTemplate;                // the caught fish shown on the line
    engine::Ref<engine::Transform> fishPlace;     // where it hangs; the tip when not set
    engine::Ref<engine::SceneObject> caughtFish;  // the fish on show now

    engine::Template bulletTemplate;  // what a grenade weapon throws
    float weaponGranade_force = 0.0f;
    float weaponGranade_forceH = 0.0f;
    float weaponGranade_rotation = 0.0f;

    float OFFSET = 0.0f;  // spread: largest offset of a shot's ray origin per axis
    bool isFlare = false;
    bool isMiniGun = false;
    engine::Ref<engine::Transform> MiniGun_gun;
    float MiniGun_speed = 20.0f;  // degrees per frame
    bool fireBall = false;
    engine::Ref<engine::SceneObject> fireP;  // the muzzle flash

    engine::Ref<engine::SceneObject> weaponObject;  // the model shown while active
    engine::Ref<engine::Animator> animator;
    bool hasSound = false;
    engine::AudioClip soundFire, soundRecharge;
    engine::AudioClip soundEmpty;  // a pull of the trigger with nothing to shoot
    engine::Ref<WeaponController> wp;

    void SetActive(bool on);
    void Fire();
    void ReleaseBow();
    void Recharge();
    void WeaponRechargeNow();
    void FireType();

    bool Reloading() const { return rechargeCoroutine.IsRunning(); }
    // Guns load bullets and the bow nocks arrows from the backpack; nothing else reloads.
    bool Reloads() const { return weaponType == WeaponType::Gun || weaponType == WeaponType::Bow; }
    int FlareFramesLeft() const { return flareTime; }
    float MiniGunSpin() const { return _minigunA; }

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Routine FireAction();
    void PlaySound(const engine::AudioClip& clip);
    void AttackAnimation(int pose, const char* marker);
    void GunShot();
    void ShowFlare(const glm::vec3& at);
    void ReelIn();
    void ShowCaughtFish();
    void TakeFishOffTheLine();

    engine::RoutineHandle rechargeCoroutine;
    float swingTimer = 0.0f;
    float bowPullTimer = 0.0f;
    int flareTime = 0;
    float _minigunA = 0.0f;
    float _ft_s = 0.0f;
    float _ft_max = 0.1f;
    float emptyClickTimer = 0.0f;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<core::PlayerController> playerController;
};

}  // namespace combat
