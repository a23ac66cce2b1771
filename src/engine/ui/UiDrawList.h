#pragma once
// What the user interface hands the renderer each frame: textured, coloured
// triangles in screen pixels (origin bottom-left), in drawing order.
// The UI layer fills it; the renderer draws it over the 3D view.

#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

struct UiVertex {
    glm::vec2 position;  // pixels
    glm::vec2 uv;        // 0..1 over the image; (0,0) is its bottom-left corner (the last row)
    glm::vec4 color;     // multiplies the texture; 0..1
};

struct UiDrawCommand {
    const Image* texture = nullptr;  // null: plain colour
    std::uint64_t textureVersion = 0; // bumped when the image's pixels change (font atlas)
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    glm::ivec4 clip{0, 0, 0, 0};     // x, y, w, h in pixels; w == 0 means no clipping
};

struct UiDrawList {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

// The list the UI built this frame (empty when there is no canvas).
UiDrawList& CurrentUiDrawList();

}  // namespace engine
