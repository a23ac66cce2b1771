#pragma once
// The framebuffer the renderer draws each frame into (a colour texture and
// depth). It outlives the frame, so a screenshot reads exactly what was last drawn.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes (or remakes) the buffers for this size and binds the framebuffer.
    void Bind(glm::ivec2 size);
    unsigned Framebuffer() const { return framebuffer_; }
    // The colour as a texture (smoothly filtered), for drawing the frame into another.
    unsigned ColorTexture() const { return color_; }
    glm::ivec2 Size() const { return size_; }

    // The last frame as RGBA, top row first (waits for drawing to finish); opaque
    // unless `keepAlpha` (a picture drawn over a clear background).
    std::vector<std::uint8_t> ReadPixels(bool keepAlpha = false) const;
    // Writes the last frame as PNG; false with a logged error when it cannot.
    bool SavePng(const std::string& path) const;

private:
    void Release();

    unsigned framebuffer_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    glm::ivec2 size_{0};
};

}  // namespace engine
