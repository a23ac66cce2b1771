/*
 * Opens a GL surface, builds the renderer and the ImGui layer on it, then turns window events into
 * game input and engine frames into pictures. Both ways of creating it end in Finish, which also
 * joins a running engine, so that the engine's Render call reaches DrawFrame. The scene, the
 * game's UI and the GUI are gathered in target_, which is what gets presented and saved as a
 * screenshot. PumpEvents leaves the wheel movement for the next DrawFrame, so events should be
 * pumped before drawing.
 */
#include "engine/platform/SdlFrontEnd.h"

#include "engine/render/ImmediateGui.h"

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/RenderScale.h"
#include "engine/ui/UiDrawList.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstring>

namespace engine {

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const SurfaceOptions& options) {
    // Plain new, because the private constructor is out of reach for std::make_unique.
    return Finish(std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd()), GlSurface::Open(options));
}

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Create(const SurfaceOptions& options, GlSurface::Kind kind) {
    return Finish(std::unique_ptr<SdlFrontEnd>(new SdlFrontEnd()), GlSurface::OpenKind(kind, options));
}

// The surface goes in first: the renderer, the GUI layer and glGetString all need its GL context.
// A null return destroys f, whose destructor also sets the Screen size to 0 by 0.
std::unique_ptr<SdlFrontEnd> SdlFrontEnd::Finish(std::unique_ptr<SdlFrontEnd> f, std::unique_ptr<GlSurface> surface) {
    if (!surface) return nullptr;
    f->surface_ = std::move(surface);
    try {
        f->renderer_ = std::make_unique<Renderer>(f->surface_->IsGles());
    } catch (const std::exception& e) {
        Log::Error("Renderer: {0}", e.what());
        return nullptr;
    }
    f->gui_ = std::make_unique<ImGuiLayer>(f->surface_->ShaderVersionLine());
    const auto* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    f->softwareRasterizer_ = rendererName != nullptr && (std::strstr(rendererName, "llvmpipe") != nullptr ||
                                                         std::strstr(rendererName, "softpipe") != nullptr);
    const glm::ivec2 size = f->FrameSize();
    Screen::SetSize(size.x, size.y);
    if (Engine::Exists()) {
        f->engine_ = &Engine::Get();
        // The engine gets a plain pointer while the caller owns the object, so the destructor has
        // to take it out again.
        f->engine_->AddSystem(f.get());
    }
    return f;
}

SdlFrontEnd::~SdlFrontEnd() {
    // The engine joined in Finish may have ended or been replaced since, so engine_ is used only
    // while it is still the current one.
    if (engine_ != nullptr && Engine::Exists() && &Engine::Get() == engine_) engine_->RemoveSystem(this);
    Screen::SetSize(0, 0);
}

// At least 1 in each direction: a 1280 by 0 surface counts as 1280 by 1.
glm::ivec2 SdlFrontEnd::FrameSize() const { return glm::max(surface_->DrawableSize(), glm::ivec2(1)); }

GuiMouse SdlFrontEnd::ReadMouse() const {
    GuiMouse m;
    m.wheel = wheel_;
    SDL_Window* window = surface_->Window();
    if (window == nullptr || SDL_GetMouseFocus() != window) return m;
    int x = 0, y = 0, w = 1, h = 1;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    SDL_GetWindowSize(window, &w, &h);
    // SDL reports the mouse in window units, the GUI works in frame pixels: a window 1280 wide
    // with 2560 pixels gives 2, so x = 100 becomes 200.
    const float scale = static_cast<float>(FrameSize().x) / std::max(w, 1);
    m.position = glm::vec2(x, y) * scale;
    m.buttons[0] = (buttons & SDL_BUTTON_LMASK) != 0;
    m.buttons[1] = (buttons & SDL_BUTTON_RMASK) != 0;
    m.buttons[2] = (buttons & SDL_BUTTON_MMASK) != 0;
    return m;
}

bool SdlFrontEnd::PumpEvents() {
    SDL_Window* window = surface_->Window();
    if (window == nullptr) return true;  // surfaceless: no events at all
    DesktopInput::Surface s;
    const glm::ivec2 size = FrameSize();
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    s.widthPixels = size.x;
    s.heightPixels = size.y;
    s.pixelsPerPoint = static_cast<float>(size.x) / std::max(w, 1);
    wheel_ = 0.0f;
    bool running = true;
    pointer_.Sync(window);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Counted ahead of the filters below, so the GUI gets the wheel even when pointer_ takes
        // the event.
        if (e.type == SDL_MOUSEWHEEL) wheel_ += static_cast<float>(e.wheel.y);
        if (e.type == SDL_APP_WILLENTERBACKGROUND && onGoingToBackground) onGoingToBackground();
        if (pointer_.Take(e)) continue;
        // A press on an ImGui window belongs to the GUI, not to the game.
        if (e.type == SDL_MOUSEBUTTONDOWN && gui_->WantsMouse()) continue;
        // Nor does a touch while a window covers the screen (the mouse it makes reaches the GUI).
        if ((e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION) && ImmediateGui::ModalOpen()) continue;
        // Button releases pass both GUI checks, so a press begun in the game can still end over a
        // GUI window.
        std::vector<InputCall> calls = input_.Map(e, s);
        for (const InputCall& c : calls) {
            // Quitting does not stop the loop; the rest of the queue is still handled.
            if (c.kind == InputCall::Kind::Quit) running = false;
        }
        DesktopInput::Apply(calls, Input::Get());
    }
    return running;
}

void SdlFrontEnd::DrawFrame() {
    const glm::ivec2 size = FrameSize();
    Screen::SetSize(size.x, size.y);
    // Read from the game's input, so an input file can show the overlay in a headless run too.
    if (Input::ButtonDown(kOverlayButton)) gui_->overlay.visible = !gui_->overlay.visible;
    target_.Bind(size);
    const glm::ivec2 sceneSize = ScaledSize(size, renderScale_);
    if (sceneSize == size) {
        renderer_->DrawScene(size);
    } else {
        sceneTarget_.Bind(sceneSize);
        // Set for this scene only and back to 0 afterwards, so full-scale scenes are never split.
        renderer_->SetFlushEvery(softwareRasterizer_ ? kSoftwareFlushDraws : 0);
        renderer_->DrawScene(sceneSize);
        renderer_->SetFlushEvery(0);
        // Binding sceneTarget_ redirected the drawing, so the full-size target must be bound again
        // before stretching.
        target_.Bind(size);
        renderer_->DrawStretched(sceneTarget_.ColorTexture(), size);
    }
    // Drawn after the stretch at full size, so a lower render scale does not blur the UI.
    renderer_->DrawUi(CurrentUiDrawList(), size);
    // Real time between drawn frames: runs with a fixed frame length still show what drawing costs.
    const auto now = std::chrono::steady_clock::now();
    // The first frame has no earlier one to measure from and takes the engine's delta.
    const float seconds = lastDraw_ ? std::chrono::duration<float>(now - *lastDraw_).count() : Time::UnscaledDelta();
    lastDraw_ = now;
    gui_->Frame(size, seconds, ReadMouse(), renderer_->Stats());
    surface_->Present(target_.Framebuffer(), size);
    pacer_.EndFrame();
    renderer_->EndFrame();
    // One line per kind of GL fault, not one per frame.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && err != lastGlError_) {
        // Only the latest code is remembered: 0x502, 0x502, 0x501 logs two lines.
        lastGlError_ = err;
        Log::Warning("Renderer: GL error 0x{0:x} this frame", err);
    }
}

void SdlFrontEnd::SetRenderScale(float scale) { renderScale_ = ClampRenderScale(scale); }

bool SdlFrontEnd::Screenshot(const std::string& path) {
    // Framebuffer 0 means nothing has been drawn yet, so one frame is made first.
    if (target_.Framebuffer() == 0) DrawFrame();
    return target_.SavePng(path);
}

}  // namespace engine
