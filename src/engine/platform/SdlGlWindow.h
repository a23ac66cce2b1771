#pragma once
// An SDL window with a GLES 3.0 context (GL 3.3 core when GLES cannot be had).
// Offscreen windows use SDL's offscreen video driver, so no display is needed.

#include "engine/platform/GlSurface.h"

#include <SDL.h>

namespace engine {

class SdlGlWindow final : public GlSurface {
public:
    static std::unique_ptr<SdlGlWindow> Create(const SurfaceOptions& options, bool tryGles = true);
    ~SdlGlWindow() override;

    glm::ivec2 DrawableSize() const override;
    void Present(unsigned framebuffer, glm::ivec2 size) override;
    SDL_Window* Window() const override { return window_; }

private:
    SdlGlWindow() = default;
    bool TryContext(const SurfaceOptions& options, bool gles);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool offscreen_ = false;
    bool videoStarted_ = false;
};

}  // namespace engine
