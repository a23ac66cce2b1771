#pragma once
// A person's body as its animation parameters ask: the legs and arms swing with
// the gait ("Speed_f", "speed", or the "run" state), the right arm follows the
// aim while shooting ("Shoot_b", "WeaponType_int", the "Fire_standing" state),
// jabs on "punch", and the body falls on its back on "Death_b" and lies there.
// The parts are the pivots under "Model"; a missing one is left alone.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <array>

namespace engine {
class Animator;
}

namespace creatures {

class PersonPose : public engine::Component {
public:
    float stride = 32.0f;  // degrees of a leg's swing at full gait
    bool dead = false;     // a body left behind: it falls from its first frame

    // Read by tests and the run report.
    float Gait() const { return gait_; }
    float Fallen() const { return fall_; }
    bool Aiming() const { return aiming_; }

    void OnCreate() override;
    void OnLateFrame() override;

private:
    struct Part {
        engine::Ref<engine::Transform> t;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum { kModel, kLegL, kLegR, kArmL, kArmR, kAim, kParts };
    void Turn(int part, float pitchDegrees);

    std::array<Part, kParts> parts_;
    engine::Ref<engine::Animator> animator_;
    float phase_ = 0.0f;
    float gait_ = 0.0f;
    float fall_ = 0.0f;   // 0 standing to 1 lying
    float punch_ = 0.0f;  // seconds left of a jab
    bool aiming_ = false;
};

}  // namespace creatures
