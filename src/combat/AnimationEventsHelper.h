#pragma once
// The end of a swing's hit window, as an animation event on a held model calls
// it: the weapon controller's melee hit volume goes off.

#include "engine/core/Component.h"

namespace combat {

class WeaponController;

class AnimationEventsHelper : public engine::Component {
public:
    engine::Ref<WeaponController> weaponController;  // the rack above it when not given

    void MeleeTriggerOff();
};

}  // namespace combat
