/*
 * Draws a UI list as textured, blended triangles, one GL call per accepted command. The
 * constructor records the vertex layout once, and Draw uploads the whole list and walks its
 * commands in order, so later ones land on top. A GL context must be current for construction,
 * drawing and destruction.
 */
#include "engine/render/UiPass.h"

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace engine {

// The program must have a_Position, a_Uv and a_Color at locations 0, 2 and 3. Position supplies
// two floats; GL fills the missing z with 0.
UiPass::UiPass() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
}

int UiPass::Draw(const UiDrawList& list, glm::ivec2 size, ShaderProgram& program, GpuCache& cache) {
    if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that coverage adds up: 0.5 over an opaque pixel leaves
    // 0.5 + 1 × 0.5 = 1, not 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.Set("u_ScreenSize", glm::vec2(size));
    program.Set("u_Texture", 0);
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(vao_);
    // The vertex array remembers the index buffer but not this binding, so only this one is
    // renewed before the uploads.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    int calls = 0;
    const auto maxVertex = static_cast<std::uint32_t>(list.vertices.size());
    for (const UiDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0) continue;
        // Must come before the iterators below, which would otherwise run past the end of the
        // list.
        if (static_cast<size_t>(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        // An index past the vertices would read outside the buffer.
        const auto first = list.indices.begin() + cmd.firstIndex;
        if (std::any_of(first, first + cmd.indexCount, [&](std::uint32_t i) { return i >= maxVertex; })) continue;
        // A clip width of 0 or less means no clipping at all, whereas a positive width without
        // height hides the command.
        if (cmd.clip.z > 0) {
            if (cmd.clip.w <= 0) continue;  // clipped to nothing
            glEnable(GL_SCISSOR_TEST);
            glScissor(cmd.clip.x, cmd.clip.y, cmd.clip.z, cmd.clip.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D,
                      cmd.texture != nullptr ? cache.UiTexture(cmd.texture, cmd.textureVersion) : cache.White());
        glDrawRangeElements(GL_TRIANGLES, 0, maxVertex - 1, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(std::uint32_t)));
        ++calls;
    }
    // Depth test and culling stay off afterwards; a pass that needs them has to enable them
    // itself.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine
