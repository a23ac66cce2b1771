#pragma once
// Sends the agent on its object to an authored point once the scene has started
// (test scenes and simple walkers; game code sets destinations itself).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {

class NavGoal : public Component {
public:
    glm::vec3 destination{0.0f};
    void OnFirstFrame() override;
};

}  // namespace engine
