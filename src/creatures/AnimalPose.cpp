/*
 * Turns single numbers into a pose. OnCreate finds the parts by path and records their local
 * position and rotation. Each channel method then sets its part from that record plus the amount
 * given, so a new call replaces the last one instead of adding to it. Bob writes only the position
 * of the model root and Fall only its rotation, so the two can act together.
 */
#include "creatures/AnimalPose.h"

#include "engine/core/ClassRegistry.h"

namespace creatures {

ENGINE_COMPONENT(AnimalPose, "AnimalPose") {
    c.Method("Legs", &AnimalPose::Legs);
    c.Method("Bob", &AnimalPose::Bob);
    c.Method("Head", &AnimalPose::Head);
    c.Method("Tail", &AnimalPose::Tail);
    c.Method("Fall", &AnimalPose::Fall);
}

void AnimalPose::OnCreate() {
    // Same order as the kModel to kLegBR enum, because one index picks both the path and the part.
    static constexpr std::array<const char*, kParts> kPaths{"Model",        "Model/Head",   "Model/Tail",  "Model/LegFL",
                                                            "Model/LegFR", "Model/LegBL", "Model/LegBR"};
    for (int i = 0; i < kParts; ++i) {
        Part& p = parts_[static_cast<size_t>(i)];
        p.t.Reset(GetTransform().Find(kPaths[static_cast<size_t>(i)]));
        if (p.t) {
            p.position = p.t->localPosition;
            p.rotation = p.t->localRotation;
        }
    }
}

void AnimalPose::Turn(int part, const glm::vec3& axis, float degrees) {
    Part& p = parts_[static_cast<size_t>(part)];
    // Multiplying on the right turns the part about an axis of its own resting frame, not its
    // parent's.
    if (p.t) p.t->localRotation = p.rotation * glm::angleAxis(glm::radians(degrees), axis);
}

void AnimalPose::Legs(float degrees) {
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    Turn(kLegFL, x, degrees);
    Turn(kLegBR, x, degrees);
    Turn(kLegFR, x, -degrees);
    Turn(kLegBL, x, -degrees);
}

void AnimalPose::Bob(float metres) {
    Part& m = parts_[kModel];
    if (m.t) m.t->localPosition = m.position + glm::vec3(0.0f, metres, 0.0f);
}

void AnimalPose::Head(float degrees) { Turn(kHead, glm::vec3(1.0f, 0.0f, 0.0f), degrees); }

void AnimalPose::Tail(float degrees) { Turn(kTail, glm::vec3(0.0f, 1.0f, 0.0f), degrees); }

void AnimalPose::Fall(float degrees) { Turn(kModel, glm::vec3(0.0f, 0.0f, 1.0f), degrees); }

}  // namespace creatures
