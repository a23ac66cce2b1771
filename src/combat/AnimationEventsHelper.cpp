#include "combat/AnimationEventsHelper.h"

#include "combat/WeaponController.h"
#include "engine/core/ClassRegistry.h"

namespace combat {

ENGINE_COMPONENT(AnimationEventsHelper, "AnimationEventsHelper") {
    c.Field("weaponController", &AnimationEventsHelper::weaponController);
    c.Method("MeleeTriggerOff", &AnimationEventsHelper::MeleeTriggerOff);
}

void AnimationEventsHelper::MeleeTriggerOff() {
    // A held model made from a template cannot name the rack it hangs under: it finds it.
    if (!weaponController) weaponController.Reset(GetComponentInParent<WeaponController>());
    if (weaponController) weaponController->SwitchMeleeTrigger(false);
}

}  // namespace combat
