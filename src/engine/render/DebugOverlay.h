#pragma once
// The F3 overlay: frame time, frames per second, scene object count and what
// the renderer drew, in a small ImGui window: in the top-left corner unless
// the scene's render settings place it elsewhere.

#include "engine/render/Renderer.h"

namespace engine {

class DebugOverlay {
public:
    bool visible = false;

    // Call inside an ImGui frame, with the real length of the last frame.
    void Draw(const RenderStats& stats, float frameSeconds);
    // Smoothed figures, for the window and for tests.
    float FrameMilliseconds() const { return smoothedSeconds_ * 1000.0f; }
    float FramesPerSecond() const { return smoothedSeconds_ > 0 ? 1.0f / smoothedSeconds_ : 0.0f; }
    void Sample(float frameSeconds);

private:
    float smoothedSeconds_ = 0.0f;
};

}  // namespace engine
