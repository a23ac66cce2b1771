#pragma once
// A thrown grenade, or a projectile that bursts on impact: after its fuse (or
// at its first collision when it is a bullet) it bursts, and whatever stands
// within 5 units is hurt by (5 - distance) x energy, the fraction dropped: the
// animals, hostile people and cars (their health records) and the player (the
// vitals). A player's grenade also knocks a tank loose and sets a helicopter on fire.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

namespace combat {

class WGranade : public engine::Component {
public:
    static constexpr float kReach = 5.0f;

    float delay = 3.0f;   // fuse, seconds
    float energy = 10.0f; // damage per unit of distance inside the reach
    bool isBullet = false;
    engine::Template postEffect;
    engine::Template explSnd;

    // The damage at distance d: none from the reach outward.
    static int BlastDamage(float distance, float energy);
    void Explode();

    void OnFirstFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Routine Fuse();

    bool exploded_ = false;
};

}  // namespace combat
