#pragma once
// A fish's swimming: straight ahead, turning back once each time it passes
// 50 units from its spawn point. It holds still while its animal is frozen or dead.

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace creatures {

class botfish : public engine::Component {
public:
    engine::Ref<engine::Transform> spawnpoint;  // the parent when not set
    float DistancefromSpawn = 0.0f;
    float speed = 1.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    bool far = false;
};

}  // namespace creatures
