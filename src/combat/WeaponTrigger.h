#pragma once
// The melee hit volume of a weapon controller: switched on by a swing, the
// first thing it touches that takes a swing (see HitDispatch) takes the
// selected weapon's hit, and the volume goes off with the swing marked done;
// anything else leaves the volume on. A hostile person's volume hurts only
// the player.

#include "engine/core/Component.h"

namespace combat {

class WeaponController;

class WeaponTrigger : public engine::Component {
public:
    engine::Ref<WeaponController> weaponController;  // found among the ancestors when not set
    bool IsBot = false;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace combat
