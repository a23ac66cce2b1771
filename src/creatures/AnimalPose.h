#pragma once
// The animal's body as its state machine moves it: each track of a clip sends
// one channel and the parts of the model under "Model" take their resting
// pose plus it. Legs swing in diagonal pairs (front left with back right), the
// body bobs, the head nods, the tail wags and a dead animal falls on its side.

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>

#include <array>

namespace creatures {

class AnimalPose : public engine::Component {
public:
    void Legs(float degrees);
    void Bob(float metres);
    void Head(float degrees);
    void Tail(float degrees);
    void Fall(float degrees);

    void OnCreate() override;

private:
    struct Part {
        engine::Ref<engine::Transform> t;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    enum { kModel, kHead, kTail, kLegFL, kLegFR, kLegBL, kLegBR, kParts };
    void Turn(int part, const glm::vec3& axis, float degrees);

    std::array<Part, kParts> parts_;
};

}  // namespace creatures
