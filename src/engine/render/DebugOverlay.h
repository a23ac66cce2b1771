#pragma once
// The F3 overlay: frame time, frames per second, the mean and worst 1% of the
// last ten seconds' frames, scene object count and what the renderer drew, in a
// small ImGui window: in the top-left corner unless the scene's render settings
// place it elsewhere, and not at all while a widget that it would cover, marked
// with a DebugOverlayCover, is shown (a full-screen panel has no free corner).

#include "engine/core/Component.h"
#include "engine/core/FrameTimes.h"
#include "engine/render/Renderer.h"

namespace engine {

// While one of these is active and enabled the overlay is not drawn.
class DebugOverlayCover : public Component {
public:
    static bool AnyShown();
    void OnEnable() override;
    void OnDisable() override;
    ~DebugOverlayCover() override;
};

class DebugOverlay {
public:
    bool visible = false;

    // Call inside an ImGui frame, with the real length of the last frame.
    void Draw(const RenderStats& stats, float frameSeconds);
    // Smoothed figures, for the window and for tests.
    float FrameMilliseconds() const { return smoothedSeconds_ * 1000.0f; }
    float FramesPerSecond() const { return smoothedSeconds_ > 0 ? 1.0f / smoothedSeconds_ : 0.0f; }
    void Sample(float frameSeconds);
    // Every sampled frame: the whole run and the last ten seconds or so.
    const FrameTimes& Times() const { return times_; }

private:
    FrameTimes times_;
    float smoothedSeconds_ = 0.0f;
};

}  // namespace engine
