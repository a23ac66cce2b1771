#include "engine/render/FramePacer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

FramePacer::~FramePacer() {
    for (void* f : fences_) glDeleteSync(static_cast<GLsync>(f));
}

void FramePacer::SetFramesInFlight(int frames) { framesInFlight_ = std::max(frames, 0); }

void FramePacer::WaitOldest() {
    auto fence = static_cast<GLsync>(fences_.front());
    fences_.pop_front();
    // Flush with the first wait only; a second never needs to.
    GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
    while (glClientWaitSync(fence, flags, 1'000'000'000ull) == GL_TIMEOUT_EXPIRED) flags = 0;
    glDeleteSync(fence);
}

void FramePacer::EndFrame() {
    if (framesInFlight_ == 0) {
        while (!fences_.empty()) WaitOldest();
        glFinish();
        return;
    }
    // The fence also hands the frame to the driver, which starts drawing it while the game goes on.
    fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
    while (static_cast<int>(fences_.size()) > framesInFlight_) WaitOldest();
}

}  // namespace engine
