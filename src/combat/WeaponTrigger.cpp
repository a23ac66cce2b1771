#include "combat/WeaponTrigger.h"

#include "combat/HitTarget.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"

namespace combat {

ENGINE_COMPONENT(WeaponTrigger, "WeaponTrigger") {
    c.Field("weaponController", &WeaponTrigger::weaponController);
    c.Field("IsBot", &WeaponTrigger::IsBot);
}

void WeaponTrigger::OnFirstFrame() {
    if (!weaponController) weaponController.Reset(GetComponentInParent<WeaponController>());
}

void WeaponTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!weaponController) return;
    Weapon* weapon = weaponController->Current();
    if (weapon == nullptr || weapon->weaponType != WeaponType::Melee) return;
    engine::SceneObject& touched = other.GetSceneObject();
    engine::Log::InfoAt(this, "The swing of {0} touches {1}", weapon->Name(), touched.name);
    if (!HitTarget::Report(touched, DamageRoll(weapon->damage), weapon->Name())) return;
    weaponController->SwitchMeleeTrigger(false);
    weapon->swingDone = true;
}

}  // namespace combat
