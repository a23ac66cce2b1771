#pragma once
// The front end of windowed and offscreen runs: the GL surface, the renderer,
// the ImGui pass and the desktop event pump. It hooks the engine's frame to
// draw, and writes screenshots from the last frame drawn.

#include "engine/core/Engine.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/GlSurface.h"
#include "engine/platform/SdlPointerCapture.h"
#include "engine/render/FramePacer.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/ImGuiLayer.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class SdlFrontEnd final : public EngineSystem {
public:
    // The input button that shows and hides the frame-time overlay; the game binds a key to it.
    static constexpr const char* kOverlayButton = "Overlay";

    // Null (logged) when no GL surface or program can be had. Joins the running engine, if any.
    static std::unique_ptr<SdlFrontEnd> Create(const SurfaceOptions& options);
    static std::unique_ptr<SdlFrontEnd> Create(const SurfaceOptions& options, GlSurface::Kind kind);
    ~SdlFrontEnd() override;

    // Handles window and device events; false when the player closed the window.
    bool PumpEvents();
    // Told when the system is about to send the app to the background (a phone switching apps).
    std::function<void()> onGoingToBackground;
    // Writes the last drawn frame as PNG; false with a logged error when it cannot.
    bool Screenshot(const std::string& path);
    // Which keys hold which touch buttons (none until given).
    void SetKeyBindings(KeyBindings bindings) { input_ = DesktopInput(std::move(bindings)); }
    void Render() override { DrawFrame(); }

    // Draws the scene, the UI and the GUI, and shows the frame.
    void DrawFrame();
    // The share of the frame's width and height the scene is drawn at (see RenderScale.h); 1 at first.
    void SetRenderScale(float scale);
    float RenderScale() const { return renderScale_; }
    // How many frames the driver may lag behind (FramePacer); 0 waits for each one.
    FramePacer& Pacer() { return pacer_; }
    Renderer& GetRenderer() { return *renderer_; }
    FrameTarget& Target() { return target_; }
    ImGuiLayer& Gui() { return *gui_; }
    GlSurface& Surface() { return *surface_; }

private:
    SdlFrontEnd() = default;
    static std::unique_ptr<SdlFrontEnd> Finish(std::unique_ptr<SdlFrontEnd> f, std::unique_ptr<GlSurface> surface);
    glm::ivec2 FrameSize() const;
    GuiMouse ReadMouse() const;

    // Declared in the order they must be made; destroyed in reverse, the context last.
    std::unique_ptr<GlSurface> surface_;
    std::unique_ptr<Renderer> renderer_;
    FrameTarget target_;
    FrameTarget sceneTarget_;  // the scene below full scale, stretched into target_
    FramePacer pacer_;
    float renderScale_ = 1.0f;
    // Mesa's software rasterizers: a scene below full scale is handed over in pieces (Renderer::SetFlushEvery).
    bool softwareRasterizer_ = false;
    static constexpr int kSoftwareFlushDraws = 25;
    std::unique_ptr<ImGuiLayer> gui_;
    DesktopInput input_;
    SdlPointerCapture pointer_;
    Engine* engine_ = nullptr;
    float wheel_ = 0.0f;
    unsigned lastGlError_ = 0;
    std::optional<std::chrono::steady_clock::time_point> lastDraw_;
};

}  // namespace engine
