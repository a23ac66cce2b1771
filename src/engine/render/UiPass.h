#pragma once
// Draws the UI draw list: screen-pixel triangles (origin bottom-left) with
// their textures and clip rectangles, blended over the frame.

#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

namespace engine {

class GpuCache;
class ShaderProgram;

class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Returns the number of draw calls made. Commands that reach past the list's
    // indices or vertices are skipped.
    int Draw(const UiDrawList& list, glm::ivec2 size, ShaderProgram& program, GpuCache& cache);

private:
    unsigned vao_ = 0;
    unsigned vertices_ = 0;
    unsigned indices_ = 0;
};

}  // namespace engine
