#pragma once
// A gentle bob about a resting height, for things lying in the world to catch the eye.

#include <cmath>

namespace records {

struct Bob {
    float rest = 0.0f;   // the resting height
    float phase = 0.0f;  // radians

    // The height after `dt` more seconds.
    float Next(float dt, float radiansPerSecond, float amplitude) {
        phase += radiansPerSecond * dt;
        return rest + amplitude * std::sin(phase);
    }
};

}  // namespace records
