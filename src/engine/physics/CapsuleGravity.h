#pragma once
// Lets a character capsule on its object fall under gravity and rest on what is
// below it, for capsules that no controller moves (test scenes, idle bodies).

#include "engine/core/Component.h"

namespace engine {

class CapsuleGravity : public Component {
public:
    float gravityMultiplier = 1.0f;
    void OnPhysicsStep() override;

private:
    float fallSpeed_ = 0.0f;
};

}  // namespace engine
