#pragma once
// Appends widget geometry to a UiDrawList, starting a new draw command only
// when the texture or the clip rectangle changes.

#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine::ui {

class UiDrawBuilder {
public:
    explicit UiDrawBuilder(UiDrawList& list) : list_(list) {}

    // x, y, w, h in pixels; w == 0: no clipping.
    void SetClip(glm::ivec4 clip) { clip_ = clip; }
    // A polygon given in order whose every edge is seen from its first point
    // (convex, or a fan round its first point), as triangles from that point.
    void AddPolygon(const glm::vec2* positions, const glm::vec2* uvs, int count, glm::vec4 color,
                    const Image* texture, std::uint64_t textureVersion = 0);
    // Corners bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const glm::vec2 (&positions)[4], const glm::vec2 (&uvs)[4], glm::vec4 color, const Image* texture,
                 std::uint64_t textureVersion = 0) {
        AddPolygon(positions, uvs, 4, color, texture, textureVersion);
    }

private:
    UiDrawList& list_;
    glm::ivec4 clip_{0};
};

}  // namespace engine::ui
