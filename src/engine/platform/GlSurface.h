#pragma once
// Where OpenGL draws: a window (or SDL's offscreen stand-in for one) with a
// GLES 3 context, or an EGL context with no surface at all. The renderer
// always draws into its own framebuffer; Present() shows that frame.

#include <glm/glm.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SurfaceOptions {
    int width = 1280;
    int height = 720;
    bool offscreen = false;  // nobody sees it (headless screenshots, tests, benchmarks)
    std::string title;  // the game names its window
};

class GlSurface {
public:
    // Window: GLES 3, else GL 3.3 core. DesktopGlWindow: GL 3.3 core only (to exercise the fallback).
    enum class Kind { Window, DesktopGlWindow, Surfaceless };

    virtual ~GlSurface() = default;
    // Pixels of what Present() fills.
    virtual glm::ivec2 DrawableSize() const = 0;
    // Copies the framebuffer's colour to the screen and swaps (nothing for surfaces nobody sees).
    virtual void Present(unsigned framebuffer, glm::ivec2 size) = 0;
    // The window whose events the front end reads (null without one).
    virtual SDL_Window* Window() const { return nullptr; }
    // True for an OpenGL ES context; false for the desktop core-profile fallback.
    bool IsGles() const { return gles_; }
    const char* ShaderVersionLine() const { return gles_ ? "#version 300 es" : "#version 330 core"; }

    // Opens a window (or an offscreen SDL surface); for offscreen use falls back to
    // EGL without a surface. Null, with a logged error, when neither works.
    // DRIFTWOOD_GL_SURFACE=surfaceless skips SDL.
    static std::unique_ptr<GlSurface> Open(const SurfaceOptions& options);
    static std::unique_ptr<GlSurface> OpenKind(Kind kind, const SurfaceOptions& options);
    // GL contexts made so far in this process.
    static int ContextsCreated();

protected:
    static void NoteContextCreated();
    bool gles_ = true;
};

}  // namespace engine
