/*
 * Starts SDL video, opens a window with a GL context and copies finished frames to it. Create
 * calls TryContext for GLES first, unless told not to, and then for desktop GL; gles_ records
 * which one worked. A failed Create drops the half-built object, and the destructor releases
 * whatever it had got so far.
 */
#include "engine/platform/SdlGlWindow.h"

#include "engine/log/Log.h"

#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<SdlGlWindow> SdlGlWindow::Create(const SurfaceOptions& options, bool tryGles) {
    std::unique_ptr<SdlGlWindow> w(new SdlGlWindow());
    w->offscreen_ = options.offscreen;
    // A headless run must never open a visible window, whatever the environment says.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The result is kept first; the override is lifted at once so a later visible window in this
    // process can pick its own driver.
    if (options.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
    if (rc != 0) {
        Log::Error("Renderer: SDL video cannot start: {0}", SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so the destructor quits the subsystem just when this
    // object started it.
    w->videoStarted_ = true;
    if (!(tryGles && w->TryContext(options, true)) && !w->TryContext(options, false)) return nullptr;
    NoteContextCreated();
    SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
    Log::Info("Renderer: {0} on {1} ({2} driver)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver());
    return w;
}

bool SdlGlWindow::TryContext(const SurfaceOptions& options, bool gles) {
    // Clears what an earlier attempt set. The attributes have to be in place before
    // SDL_CreateWindow, hence a new window for each try.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffer; the window only receives the copy.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (window_ != nullptr) context_ = SDL_GL_CreateContext(window_);
    if (context_ != nullptr && SDL_GL_MakeCurrent(window_, context_) == 0) {
        gles_ = gles;
        return true;
    }
    // Logged before the clean-up, whose SDL calls could replace the error text.
    Log::Warning("Renderer: no {0} context: {1}", gles ? "OpenGL ES 3.0" : "OpenGL 3.3", SDL_GetError());
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    // Nulled so the next try starts fresh and the destructor does not free them twice.
    context_ = nullptr;
    window_ = nullptr;
    return false;
}

SdlGlWindow::~SdlGlWindow() {
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlGlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlGlWindow::Present(unsigned framebuffer, glm::ivec2 size) {
    // Nothing shows an offscreen frame; the front end's FramePacer keeps the driver from falling behind.
    if (offscreen_) return;
    const glm::ivec2 out = DrawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A 1280x720 frame into a 1280x720 window is copied pixel for pixel; another window size
    // stretches it with smoothing.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, out.x, out.y, GL_COLOR_BUFFER_BIT,
                      size == out ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
