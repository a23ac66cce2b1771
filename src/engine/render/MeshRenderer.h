#pragma once
// Draws a mesh with a material at the object's transform. `mesh` names a
// built-in shape ("cube", "sphere", "capsule", "cylinder", "plane", "quad")
// or a mesh data file; code may set any mesh with SetMesh. Extra materials draw
// the same mesh again on top (a glow or halo over a body).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <string>
#include <vector>

namespace engine {

class MeshRenderer : public Component {
public:
    std::string mesh = "cube";
    MaterialPtr material;
    std::vector<MaterialPtr> extraMaterials;
    // Not drawn when its nearest point is farther than this from the camera (0: as far as the camera sees).
    float drawDistance = 0.0f;

    // The mesh drawn: the one set in code, else the one named by `mesh` (null when it cannot be had).
    const MeshPtr& GetMesh();
    void SetMesh(MeshPtr m);
    // The first material, made ("lit", white) when none is set.
    Material& GetMaterial();
    // Every material in drawing order (the first may be null).
    std::vector<Material*> Materials() const;
    // World-space centre and radius of a sphere around the mesh.
    glm::vec4 WorldBoundingSphere();

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    MeshPtr mesh_;
    std::string loadedName_;
    bool fromCode_ = false;
};

}  // namespace engine
