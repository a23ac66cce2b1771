#pragma once
// The first-person model of the held thing, moved by its state machine: each
// track of a state sends one channel (turns in degrees, shifts in metres) and
// the model takes its resting pose plus all of them. The end of a swing is an
// event of the state machine, taken by the model's AnimationEventsHelper.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace combat {

class HeldPose : public engine::Component {
public:
    void Pitch(float degrees);
    void Yaw(float degrees);
    void Roll(float degrees);
    void Forward(float metres);
    void Lift(float metres);
    void Side(float metres);

    void OnCreate() override;

private:
    void Apply();

    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 turn_{0.0f};   // pitch, yaw, roll
    glm::vec3 shift_{0.0f};  // side, lift, forward
};

}  // namespace combat
