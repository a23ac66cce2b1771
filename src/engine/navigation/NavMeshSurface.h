#pragma once
// Gives its scene a navigation mesh when the scene loads: the baked file when
// there is one that matches the scene, else a build from the scene's static
// geometry. Whether a bake matches is told by a fingerprint of what the build
// would be made from (SceneFingerprint), which costs no triangles for the
// terrain; the triangles are gathered only when a build is needed.
// One surface a scene; it owns the scene's NavWorld.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavGeometry.h"

#include <limits>
#include <memory>
#include <string>

namespace engine {

class NavWorld;

class NavMeshSurface : public Component {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    std::string bakedFile;      // resource path; "" means "navmesh/<scene>.bin"
    NavBuildSettings settings;
    LayerMask layerMask = AllLayers;  // which objects' geometry counts
    LayerMask waterLayers = 0;        // whose colliders give water rather than ground
    bool buildFromScene = true;       // without a usable bake, build at load
    // Ground whose triangles lie below this height counts as water (the sea floor).
    float waterLevel = -std::numeric_limits<float>::infinity();

    // Builds from the scene's static geometry now; false when there is none or it fails.
    bool Build();
    bool BuildFrom(const NavGeometry& geometry);
    // The same, recording `fingerprint` as what the mesh was made from.
    bool BuildFrom(const NavGeometry& geometry, std::uint64_t fingerprint);
    // Builds from the scene and writes the mesh to the baked file.
    bool Bake();
    // Loads the baked file; false (logged) when it is missing or damaged.
    bool LoadBaked();
    std::string BakedPath() const;
    // What a build from the scene would use now, and its fingerprint (with the settings);
    // `empty` says the scene has no geometry for a mesh.
    NavGeometry SceneGeometry() const;
    std::uint64_t Fingerprint(bool& empty) const;
    NavWorld* World() const { return world_.get(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void LoadOrBuild();
    std::unique_ptr<NavWorld> world_;
};

}  // namespace engine
