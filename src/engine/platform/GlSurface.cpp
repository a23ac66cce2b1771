/*
 * Picks and opens the GL surface for a run: SDL first, then, for offscreen runs only, EGL with no
 * surface. Both come back as a GlSurface, null on failure. contextsCreated is one count shared by
 * the whole process.
 */
#include "engine/platform/GlSurface.h"

#include "engine/log/Log.h"
#include "engine/platform/EglSurfaceless.h"
#include "engine/platform/SdlGlWindow.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
int contextsCreated = 0;
}  // namespace

int GlSurface::ContextsCreated() { return contextsCreated; }
void GlSurface::NoteContextCreated() { ++contextsCreated; }

// Kind::Window passes true for tryGles and DesktopGlWindow false, so the latter goes straight to
// GL 3.3 core.
std::unique_ptr<GlSurface> GlSurface::OpenKind(Kind kind, const SurfaceOptions& options) {
    if (kind == Kind::Surfaceless) return EglSurfaceless::Create(options);
    return SdlGlWindow::Create(options, kind == Kind::Window);
}

std::unique_ptr<GlSurface> GlSurface::Open(const SurfaceOptions& options) {
    const char* forced = std::getenv("DRIFTWOOD_GL_SURFACE");
    if (options.offscreen && forced != nullptr && std::string_view(forced) == "surfaceless") {
        return EglSurfaceless::Create(options);
    }
    if (auto window = SdlGlWindow::Create(options)) return window;
    if (!options.offscreen) return nullptr;
    Log::Info("Renderer: no SDL surface; trying EGL without a surface");
    return EglSurfaceless::Create(options);
}

}  // namespace engine
