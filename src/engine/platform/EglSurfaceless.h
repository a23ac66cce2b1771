#pragma once
// A GLES 3 context on Mesa's surfaceless EGL platform: drawing with no
// display and no window system at all. Used when SDL cannot give an offscreen surface.

#include "engine/platform/GlSurface.h"

namespace engine {

class EglSurfaceless final : public GlSurface {
public:
    static std::unique_ptr<EglSurfaceless> Create(const SurfaceOptions& options);
    ~EglSurfaceless() override;

    glm::ivec2 DrawableSize() const override { return size_; }
    void Present(unsigned framebuffer, glm::ivec2 size) override;

private:
    EglSurfaceless() = default;

    void* display_ = nullptr;
    void* context_ = nullptr;
    glm::ivec2 size_{0};
};

}  // namespace engine
