/*
 * Turns polygons into indexed triangles and groups neighbours into shared draw commands. Commands
 * cover consecutive index ranges, so drawing order is the order of the AddPolygon calls.
 */
#include "engine/ui/UiDrawBuilder.h"

namespace engine::ui {

void UiDrawBuilder::AddPolygon(const glm::vec2* positions, const glm::vec2* uvs, int count, glm::vec4 color,
                               const Image* texture, std::uint64_t textureVersion) {
    if (count < 3) return;
    auto& cmds = list_.commands;
    // Only the last command may grow. Joining an earlier one with the same state would change what
    // is drawn on top.
    const bool same = !cmds.empty() && cmds.back().texture == texture && cmds.back().textureVersion == textureVersion &&
                      cmds.back().clip == clip_;
    if (!same) {
        UiDrawCommand c;
        c.texture = texture;
        c.textureVersion = textureVersion;
        c.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
        c.clip = clip_;
        cmds.push_back(c);
    }
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (int i = 0; i < count; ++i) list_.vertices.push_back(UiVertex{positions[i], uvs[i], color});
    // Four points give triangles 0,1,2 and 0,2,3, each shifted by base, the vertex count before
    // this polygon.
    for (int i = 1; i + 1 < count; ++i) {
        list_.indices.push_back(base);
        list_.indices.push_back(base + static_cast<std::uint32_t>(i));
        list_.indices.push_back(base + static_cast<std::uint32_t>(i + 1));
    }
    cmds.back().indexCount = static_cast<std::uint32_t>(list_.indices.size()) - cmds.back().firstIndex;
}

}  // namespace engine::ui
