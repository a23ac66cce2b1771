/*
 * Adds a small turn to the local rotation each frame, its direction following the sign of the
 * sine.
 */
#include "world/rotate.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace world {

ENGINE_COMPONENT(rotate, "rotate") {}

void rotate::OnFrame() {
    // A time scale of 0 gives no turn.
    const float degrees = std::sin(engine::Time::SinceStart()) / 30.0f * engine::Time::Scale();
    engine::Transform& t = GetTransform();
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

}  // namespace world
