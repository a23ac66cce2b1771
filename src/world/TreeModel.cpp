/*
 * Bakes a tree template into three meshes of falling detail and a trunk shape. FromTemplate builds
 * the template's objects, appends each rendered mesh to the near model in the root's space and
 * notes its box and colour. Blob then makes the two coarser models from the boxes of the big
 * parts. A template that is empty, fails to load or has no roots gives an empty model.
 */
#include "world/TreeModel.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace world {
namespace {

struct PartBox {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec4 color{1.0f};
    float Volume() const {
        const glm::vec3 d = max - min;
        return d.x * d.y * d.z;
    }
};

// Carries all eight corners of the mesh's bounds through m, since a rotation can make any of them
// the outermost. The result encloses the part but may be looser than its tightest box: a unit cube
// turned 45 degrees about y gets a box about 1.41 wide.
PartBox BoxOf(const engine::Mesh& mesh, const glm::mat4& m, const glm::vec4& color) {
    const engine::Bounds& b = mesh.GetBounds();
    PartBox box;
    box.color = color;
    // Inverted limits, so the first corner replaces both.
    box.min = glm::vec3(1e30f);
    box.max = glm::vec3(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose max or min on x, y and z: i = 5 is (max, min, max).
        const glm::vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z);
        const glm::vec3 p = glm::vec3(m * glm::vec4(corner, 1.0f));
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// A double cone over the box, widest a little below its middle: how a crown looks
// from fifty metres on (five sides, 10 triangles). From a hundred and fifty metres
// on, where a crown is a few pixels tall and never seen from below, a three-sided
// cone widest near the bottom stands for it (3 triangles).
engine::Mesh Blob(const PartBox& box, int sides, bool underside) {
    engine::Mesh m;
    const glm::vec3 centre = (box.min + box.max) * 0.5f;
    const glm::vec3 half = (box.max - box.min) * 0.5f;
    // Height of the widest ring: for a box from y 2 to 12 it is 6.2 with an underside and 4
    // without.
    const float ringY = box.min.y + (box.max.y - box.min.y) * (underside ? 0.42f : 0.2f);
    m.positions.emplace_back(centre.x, box.max.y, centre.z);
    m.normals.emplace_back(0, 1, 0);
    if (underside) {
        m.positions.emplace_back(centre.x, box.min.y, centre.z);
        m.normals.emplace_back(0, -1, 0);
    }
    // The ring starts at index 2 with an underside and at 1 without. The triangles below rely on
    // the tip being vertex 0 and the bottom point vertex 1.
    const auto ring = static_cast<std::uint32_t>(m.positions.size());
    for (int s = 0; s < sides; ++s) {
        const float a = glm::two_pi<float>() * s / sides;
        const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
        m.positions.emplace_back(centre.x + dir.x * half.x, ringY, centre.z + dir.z * half.z);
        m.normals.push_back(glm::normalize(dir + glm::vec3(0, 0.3f, 0)));
    }
    for (int s = 0; s < sides; ++s) {
        // The modulo closes the ring: with 5 sides, s = 4 joins the last vertex to the first.
        const auto a = ring + static_cast<std::uint32_t>(s), b = ring + static_cast<std::uint32_t>((s + 1) % sides);
        m.indices.insert(m.indices.end(), {0u, a, b});
        if (underside) m.indices.insert(m.indices.end(), {1u, b, a});
    }
    m.colors.assign(m.positions.size(), box.color);
    m.OrientTriangles();
    m.Changed();
    return m;
}

}  // namespace

// Does not call Changed on out, so a caller can append many parts and call it once, as
// FromTemplate does.
void AppendMesh(engine::Mesh& out, const engine::Mesh& part, const glm::mat4& toWorld, const glm::vec4& tint) {
    // Taken before the loop adds vertices: with 24 already in out, the part's index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale, where
    // the plain matrix would tilt them.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toWorld)));
    // An array whose length differs from the positions counts as absent. Up-facing normals or the
    // bare tint fill in, so each vertex still gets one entry in every array.
    const bool hasNormals = part.normals.size() == part.positions.size();
    const bool hasColors = part.colors.size() == part.positions.size();
    for (size_t i = 0; i < part.positions.size(); ++i) {
        out.positions.push_back(glm::vec3(toWorld * glm::vec4(part.positions[i], 1.0f)));
        out.normals.push_back(hasNormals ? glm::normalize(normalMatrix * part.normals[i]) : glm::vec3(0, 1, 0));
        out.colors.push_back(hasColors ? part.colors[i] * tint : tint);
    }
    for (std::uint32_t index : part.indices) out.indices.push_back(base + index);
}

TreeModel TreeModel::FromTemplate(const engine::Template& tmpl) {
    TreeModel model;
    if (!tmpl) return model;
    engine::BuiltObjects built;
    try {
        built = engine::SceneFile::BuildTemplate(tmpl);
    } catch (const engine::LoadError& e) {
        engine::Log::Error("Tree template '{0}': {1}", tmpl.Path(), e.what());
        return model;
    }
    if (built.roots.empty()) return model;
    const engine::Transform& root = built.roots.front()->GetTransform();
    // Cancels the root's own placement and scale, so the model is in the tree's space.
    const glm::mat4 toTree = glm::inverse(root.LocalToWorld());

    std::vector<PartBox> boxes;
    for (const auto& object : built.all) {
        const glm::mat4 m = toTree * object->GetTransform().LocalToWorld();
        for (engine::MeshRenderer* r : object->GetComponents<engine::MeshRenderer>()) {
            const engine::MeshPtr& mesh = r->GetMesh();
            if (!mesh || mesh->indices.empty()) continue;
            const glm::vec4 color = r->material ? r->material->GetColor("_Color") : glm::vec4(1.0f);
            AppendMesh(model.near_, *mesh, m, color);
            boxes.push_back(BoxOf(*mesh, m, color));
        }
        if (auto* capsule = object->GetComponent<engine::CapsuleCollider>(); capsule != nullptr && !model.trunk_.present) {
            // Scale relative to the root, to match the space of m. The first capsule found wins,
            // and the wider of x and z sets its radius.
            const glm::vec3 scale = object->GetTransform().LossyScale() / root.LossyScale();
            model.trunk_.present = true;
            model.trunk_.center = glm::vec3(m * glm::vec4(capsule->center, 1.0f));
            model.trunk_.radius = capsule->radius * std::max(scale.x, scale.z);
            model.trunk_.height = capsule->height * scale.y;
        }
    }
    model.near_.Changed();
    if (boxes.empty()) return model;

    // The far model covers the parts that make the outline (the crown), not the trunk.
    float biggest = 0.0f;
    for (const PartBox& b : boxes) biggest = std::max(biggest, b.Volume());
    PartBox outline;
    outline.min = glm::vec3(1e30f);
    outline.max = glm::vec3(-1e30f);
    glm::vec4 color(0.0f);
    float weight = 0.0f;
    for (const PartBox& b : boxes) {
        // Drops parts below 15 percent of the biggest box: if that is 40, anything under 6 is left
        // out, such as a thin trunk.
        if (b.Volume() < biggest * 0.15f) continue;
        outline.min = glm::min(outline.min, b.min);
        outline.max = glm::max(outline.max, b.max);
        // Colours are weighted by volume, so a box of 30 counts three times as much as one of 10.
        color += b.color * b.Volume();
        weight += b.Volume();
    }
    // If every box is flat, nothing is skipped but the weight stays 0, and white avoids a division
    // by zero.
    outline.color = weight > 0.0f ? color / weight : glm::vec4(1.0f);
    model.far_ = Blob(outline, 5, true);
    model.distant_ = Blob(outline, 3, false);
    return model;
}

}  // namespace world
