/*
 * Opens an OpenGL ES 3 context through EGL with no window or surface, for rendering without a
 * display. Create stores each handle as soon as it is valid, so on an early return the destructor
 * releases just what was obtained.
 */
#include "engine/platform/EglSurfaceless.h"

#include "engine/log/Log.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#ifndef EGL_PLATFORM_SURFACELESS_MESA
#define EGL_PLATFORM_SURFACELESS_MESA 0x31DD
#endif

namespace engine {

std::unique_ptr<EglSurfaceless> EglSurfaceless::Create(const SurfaceOptions& options) {
    std::unique_ptr<EglSurfaceless> s(new EglSurfaceless());
    s->size_ = {options.width, options.height};
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) {
        Log::Error("Renderer: no surfaceless EGL display (error 0x{0:x})", eglGetError());
        return nullptr;
    }
    // Stored only once initialised; with a null display_ the destructor does nothing.
    s->display_ = display;
    // EGL_SURFACE_TYPE must be named, as its default asks for window support, though no pbuffer is
    // created here.
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(display, configAttribs, &config, 1, &count) || count == 0) {
        Log::Error("Renderer: no EGL configuration for OpenGL ES 3 (error 0x{0:x})", eglGetError());
        return nullptr;
    }
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        Log::Error("Renderer: no EGL OpenGL ES 3 context (error 0x{0:x})", eglGetError());
        return nullptr;
    }
    s->context_ = context;
    // With no surface bound there is no default framebuffer, so drawing has to go to framebuffer
    // objects.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error("Renderer: the EGL context cannot be made current (error 0x{0:x})", eglGetError());
        return nullptr;
    }
    NoteContextCreated();
    // glGetString needs a current context, so this cannot move above eglMakeCurrent.
    Log::Info("Renderer: {0} on {1} (surfaceless EGL)", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return s;
}

EglSurfaceless::~EglSurfaceless() {
    if (display_ == nullptr) return;
    // The context is released first, because EGL puts off destroying one that is still current.
    // The display goes last, since the context belongs to it.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != nullptr) eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

// Nothing to show; the front end's FramePacer keeps the driver from falling behind.
void EglSurfaceless::Present(unsigned, glm::ivec2) {}

}  // namespace engine
