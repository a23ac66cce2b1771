/*
 * Holds what armed people do alike: finding their parts, holding still at the world's switch, and
 * judging their health and distance from their post.
 */
#include "creatures/ArmedPerson.h"

#include "core/Player.h"
#include "creatures/PeopleParts.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavAgent.h"

#include <glm/glm.hpp>

namespace creatures {

void ArmedPerson::SetWorldActive(bool on) {
    isActive = on;
    people::HoldStill(agent_.Get(), !on);
}

void ArmedPerson::TakeParts() {
    agent_.Reset(GetComponent<engine::NavAgent>());
    people::KeepToLand(agent_.Get());
    health_.Reset(GetComponent<core::Player>());
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    p_dv = glm::vec3(0.0f);
    post_ = GetTransform().Position();
}

bool ArmedPerson::HealthGone() const { return health_ && health_->health < 0; }

// Measured from the post, not from where the person stands now, so TakeParts must have run first.
bool ArmedPerson::OffItsGround(const engine::Transform& player) const {
    return !removeWhenFar && glm::distance(player.Position(), post_) > farDistance;
}

}  // namespace creatures
