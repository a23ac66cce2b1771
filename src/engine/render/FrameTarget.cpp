/*
 * Owns an offscreen framebuffer and reads it back for screenshots. Bind makes the GL objects on
 * first use and remakes them only when the size changes; ReadPixels and SavePng then work on what
 * was last drawn there. The GL names and size_ are reset together, and a framebuffer_ of 0 means
 * that nothing has been bound yet. The GL context that made the objects must be current whenever
 * they are used or released.
 */
#include "engine/render/FrameTarget.h"

#include "engine/log/Log.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>

namespace engine {

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (color_ != 0) glDeleteTextures(1, &color_);
    if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second Release do nothing and make the next Bind build everything anew.
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void FrameTarget::Bind(glm::ivec2 size) {
    // Texture storage cannot have a zero side, so a size of 0 × 720 becomes 1 × 720.
    size = glm::max(size, glm::ivec2(1));
    if (framebuffer_ == 0 || size != size_) {
        Release();
        size_ = size;
        // A texture, so a scene drawn below full size can be stretched over the frame by a draw.
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // This storage is immutable: a new size needs a new texture, which is why Release runs
        // first.
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Renderer: the frame buffer of {0} × {1} is not complete", size.x, size.y);
        }
    }
    // Bound on every call, since other drawing may have bound another framebuffer or changed the
    // viewport in between.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

std::vector<std::uint8_t> FrameTarget::ReadPixels(bool keepAlpha) const {
    // Before the first Bind size_ is 0 × 0, so the result is empty.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size_.x) * size_.y * 4);
    if (framebuffer_ == 0) return pixels;
    // Offscreen contexts only finish a frame when asked to.
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows must be packed without padding to fit the vector: an alignment of 8 would pad odd
    // widths and write past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; images start at the top.
    const size_t row = static_cast<size_t>(size_.x) * 4;
    // Swaps rows in pairs up to the middle: with 5 rows, 0 and 4 then 1 and 3 change places, and
    // row 2 stays.
    for (int y = 0; y < size_.y / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (size_.y - 1 - y) * row);
    }
    // A frame is opaque, whatever alpha the blending left behind.
    if (!keepAlpha) {
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    }
    return pixels;
}

bool FrameTarget::SavePng(const std::string& path) const {
    if (framebuffer_ == 0) {
        Log::Error("Screenshot: nothing has been drawn yet");
        return false;
    }
    const std::vector<std::uint8_t> pixels = ReadPixels();
    // The last argument is the length of a row in bytes; a result of 0 means failure.
    if (stbi_write_png(path.c_str(), size_.x, size_.y, 4, pixels.data(), size_.x * 4) == 0) {
        Log::Error("Screenshot: cannot write '{0}'", path);
        return false;
    }
    return true;
}

}  // namespace engine
