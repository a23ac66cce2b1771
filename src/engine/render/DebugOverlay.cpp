/*
 * Keeps a smoothed frame time and shows it with the renderer's counts in a small ImGui window.
 * Draw takes its sample before it decides whether to show anything, so the figures are already
 * current when the overlay is switched on. Cover components put themselves in a RenderList while
 * enabled, and the window is skipped as long as that list is not empty.
 */
#include "engine/render/DebugOverlay.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"

#include <imgui.h>

namespace engine {

ENGINE_COMPONENT(DebugOverlayCover, "DebugOverlayCover") {}

bool DebugOverlayCover::AnyShown() { return !RenderList<DebugOverlayCover>::All().empty(); }
void DebugOverlayCover::OnEnable() { RenderList<DebugOverlayCover>::Add(this); }
void DebugOverlayCover::OnDisable() { RenderList<DebugOverlayCover>::Remove(this); }
// Removed here too, so the list keeps no pointer to a dead component if OnDisable has not run.
DebugOverlayCover::~DebugOverlayCover() { RenderList<DebugOverlayCover>::Remove(this); }

// The first frame is taken as it is, and later ones weigh 5%: from 0.016 s, one frame of 0.036 s
// moves the average to 0.017 s. Lengths of zero or less are ignored.
void DebugOverlay::Sample(float frameSeconds) {
    if (frameSeconds <= 0.0f) return;
    times_.Add(frameSeconds);
    // About a second's worth of frames at 60 per second.
    smoothedSeconds_ = smoothedSeconds_ <= 0.0f ? frameSeconds : smoothedSeconds_ * 0.95f + frameSeconds * 0.05f;
}

void DebugOverlay::Draw(const RenderStats& stats, float frameSeconds) {
    Sample(frameSeconds);
    if (!visible || DebugOverlayCover::AnyShown()) return;
    const RenderSettings* settings = RenderSettings::Find();
    const glm::vec2 pivot = settings != nullptr ? settings->debugOverlayPivot : glm::vec2(0.0f);
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    constexpr float kMargin = 8.0f;
    // The margin keeps it off the screen's edge on whichever side it sits.
    const ImVec2 at(kMargin + pivot.x * (screen.x - 2.0f * kMargin), kMargin + pivot.y * (screen.y - 2.0f * kMargin));
    // The pivot picks both the point on the screen and the point of the window placed there, so
    // the window grows inwards. With pivot (1, 1) on 1920 × 1080 its bottom-right corner sits at
    // (1912, 1072).
    ImGui::SetNextWindowPos(at, ImGuiCond_Always, ImVec2(pivot.x, pivot.y));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##debug-overlay", nullptr, flags)) {
        ImGui::Text("%.2f ms  %.0f fps", FrameMilliseconds(), FramesPerSecond());
        const FrameTimeSummary recent = times_.Recent();
        ImGui::Text("mean %.2f ms, worst 1%% %.2f ms", recent.meanMs, recent.worst1PercentMs);
        ImGui::Text("scene drawn at %d x %d", stats.sceneSize.x, stats.sceneSize.y);
        ImGui::Text("%d objects", Engine::Exists() ? Engine::Get().ObjectCount() : 0);
        ImGui::Text("%d drawn, %d culled", stats.objectsDrawn, stats.objectsCulled);
        ImGui::Text("%d draw calls, %lld triangles", stats.drawCalls, stats.triangles);
    }
    // ImGui wants End after each Begin, even one that returned false.
    ImGui::End();
}

}  // namespace engine
