#include "combat/WeaponTrigger.h"

#include "combat/HitDispatch.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/BoxCollider.h"

namespace combat {

ENGINE_COMPONENT(WeaponTrigger, "WeaponTrigger") {
    c.Field("weaponController", &WeaponTrigger::weaponController);
    c.Field("IsBot", &WeaponTrigger::IsBot);
}

void WeaponTrigger::OnFirstFrame() {
    // A reference that is already set wins over the search; while it is null, contacts are
    // ignored.
    if (!weaponController) weaponController.Reset(GetComponentInParent<WeaponController>());
}

void WeaponTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!weaponController) return;
    // A volume switched off by an earlier hit of this swing hears nothing more.
    if (weaponController->meleeTrigger && !weaponController->meleeTrigger->Enabled()) return;
    Weapon* weapon = weaponController->Current();
    if (weapon == nullptr) return;
    const Hit hit{HitWay::Swing, IsBot ? HitSide::Bot : HitSide::Player, other.GetSceneObject(), *this, weapon->damage,
                  weapon};
    if (!Dispatch(hit).took) return;  // not something a swing hits: the volume stays on
    weaponController->SwitchMeleeTrigger(false);
    weapon->swingDone = true;
}

}  // namespace combat
