#pragma once
// The render scale: the share of the frame's width and height the 3D scene is
// drawn at before it is stretched over the whole frame; the UI is always drawn
// at full size on top. Fragment shading is most of a frame's cost on a phone's
// GPU and on a software renderer alike, so a scale below 1 buys frame rate
// where sharpness matters least.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Holds 60 frames a second on Mesa's software renderer at 1280 × 720, also when
// other work shares the processor (a stretch by two is also the sharpest one).
constexpr float kDefaultRenderScale = 0.5f;
constexpr float kMinRenderScale = 0.25f;
// The player's choice, kept in the preference store (a float).
constexpr const char* kRenderScalePref = "render_scale";

inline float ClampRenderScale(float scale) {
    return std::isfinite(scale) ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f;
}

// The scene's pixels for a frame of `full` pixels, at least one each way.
inline glm::ivec2 ScaledSize(glm::ivec2 full, float scale) {
    const float s = ClampRenderScale(scale);
    return glm::max(glm::ivec2(glm::round(glm::vec2(full) * s)), glm::ivec2(1));
}

}  // namespace engine
