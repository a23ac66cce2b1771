/*
 * Ties a scene object to a mesh and its materials. Enabling puts the component in the RenderList
 * that the renderer walks; the renderer then asks it for its mesh, materials and bounding sphere.
 * The mesh is looked up only when needed.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderList.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer, "MeshRenderer") {
    c.Field("mesh", &MeshRenderer::mesh);
    c.Field("material", &MeshRenderer::material);
    c.Field("extraMaterials", &MeshRenderer::extraMaterials);
    c.Field("drawDistance", &MeshRenderer::drawDistance);
}

void MeshRenderer::OnEnable() { RenderList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { RenderList<MeshRenderer>::Remove(this); }
// The list holds raw pointers, so the entry must go even if OnDisable never ran; removing twice
// does no harm.
MeshRenderer::~MeshRenderer() { RenderList<MeshRenderer>::Remove(this); }

const MeshPtr& MeshRenderer::GetMesh() {
    // The name is noted before the lookup, so a failed one is not tried again until `mesh`
    // changes.
    if (!fromCode_ && loadedName_ != mesh) {
        loadedName_ = mesh;
        mesh_ = mesh.empty() ? nullptr : MeshLibrary::Get(mesh);
    }
    return mesh_;
}

void MeshRenderer::SetMesh(MeshPtr m) {
    mesh_ = std::move(m);
    // Null goes back to the mesh named by `mesh`.
    fromCode_ = mesh_ != nullptr;
    // Forgetting the name makes the next GetMesh look it up again after a null.
    loadedName_.clear();
}

Material& MeshRenderer::GetMaterial() {
    if (!material) material = Material::Create(ShaderKind::Lit);
    return *material;
}

std::vector<Material*> MeshRenderer::Materials() const {
    std::vector<Material*> out;
    out.push_back(material.get());
    for (const MaterialPtr& m : extraMaterials) {
        if (m) out.push_back(m.get());
    }
    return out;
}

glm::vec4 MeshRenderer::WorldBoundingSphere() {
    const MeshPtr& m = GetMesh();
    if (!m) return glm::vec4(GetTransform().Position(), 0.0f);
    const Bounds& b = m->GetBounds();
    const Transform& t = GetTransform();
    // Mirrored objects have negative scales, but a radius needs their size.
    const glm::vec3 scale = glm::abs(t.LossyScale());
    const float s = std::max(scale.x, std::max(scale.y, scale.z));
    return glm::vec4(t.PointToWorld(b.Center()), glm::length(b.Extents()) * s);
}

}  // namespace engine
