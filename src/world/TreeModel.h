#pragma once
// One kind of tree as the island draws it in bulk: the mesh parts of its
// template merged into one near model (as authored, each part coloured by its
// material's "_Color"), a far model (a rounded blob over its big parts, the
// crown), a distant one (a plain cone over the crown) and the trunk's capsule
// collider when the template carries one.
// Textures of the template's materials are not carried over.

#include "engine/core/Template.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace world {

struct TrunkShape {
    bool present = false;
    glm::vec3 center{0.0f};  // in the tree's space
    float radius = 0.0f;
    float height = 0.0f;
};

class TreeModel {
public:
    // An empty model when the template has no meshes.
    static TreeModel FromTemplate(const engine::Template& tmpl);

    const engine::Mesh& Near() const { return near_; }
    const engine::Mesh& Far() const { return far_; }
    const engine::Mesh& Distant() const { return distant_; }
    const TrunkShape& Trunk() const { return trunk_; }
    bool Empty() const { return near_.positions.empty(); }

private:
    engine::Mesh near_;
    engine::Mesh far_;
    engine::Mesh distant_;
    TrunkShape trunk_;
};

// Appends `part` placed by `toWorld` with its colours multiplied by `tint`.
void AppendMesh(engine::Mesh& out, const engine::Mesh& part, const glm::mat4& toWorld, const glm::vec4& tint);

}  // namespace world
