/*
 * Fills the scene's NavWorld with a mesh, either read from the baked file or built from gathered
 * geometry. Builds go through the two-argument BuildFrom, which stamps the mesh with a fingerprint
 * that later decides whether it can be reused. OnCreate has to make world_ first; while it is
 * null, BuildFrom, Bake and LoadBaked return false.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavSceneGeometry.h"
#include "engine/navigation/NavWorld.h"
#include "engine/resources/Resources.h"

namespace engine {

ENGINE_COMPONENT(NavMeshSurface, "NavMeshSurface") {
    c.Field("bakedFile", &NavMeshSurface::bakedFile);
    c.Field("settings", &NavMeshSurface::settings);
    c.Field("layerMask", &NavMeshSurface::layerMask);
    c.Field("waterLayers", &NavMeshSurface::waterLayers);
    c.Field("buildFromScene", &NavMeshSurface::buildFromScene);
    c.Field("waterLevel", &NavMeshSurface::waterLevel);
}

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

void NavMeshSurface::OnCreate() {
    if (NavWorld::Active() != nullptr) {
        Log::ErrorAt(this, "A second navigation surface is ignored; the scene already has one");
        return;
    }
    // The new world registers itself as active, which is what turns away a second surface. It must
    // exist before LoadOrBuild hands it a mesh.
    world_ = std::make_unique<NavWorld>();
    LoadOrBuild();
}

void NavMeshSurface::OnDestroy() { world_.reset(); }

std::string NavMeshSurface::BakedPath() const {
    if (!bakedFile.empty()) return bakedFile;
    return "navmesh/" + Engine::Get().ActiveSceneName() + ".bin";
}

void NavMeshSurface::LoadOrBuild() {
    const std::string path = BakedPath();
    // Stays true when buildFromScene is off, so a bake is then taken without comparison and no
    // build follows.
    bool empty = true;
    const std::uint64_t fingerprint = buildFromScene ? Fingerprint(empty) : 0;
    if (Resources::Exists(path)) {
        std::unique_ptr<NavMeshData> baked = NavMeshFile::Load(path);
        // A bake of other geometry or settings would send agents through walls.
        const bool stale = baked && !empty && baked->Fingerprint() != fingerprint;
        if (baked && !stale) {
            world_->SetMesh(std::move(baked));
            return;
        }
        if (stale) Log::WarningAt(this, "Baked navigation mesh '{0}' does not match the scene; building it anew", path);
    }
    // Reached when the file is absent, fails to load or is stale. Passing the fingerprint on saves
    // hashing again.
    if (!empty) BuildFrom(SceneGeometry(), fingerprint);
    else if (buildFromScene) Log::WarningAt(this, "The scene has no static geometry for a navigation mesh");
}

bool NavMeshSurface::BuildFrom(const NavGeometry& geometry) {
    return BuildFrom(geometry, NavMeshBuilder::Fingerprint(geometry, settings));
}

bool NavMeshSurface::BuildFrom(const NavGeometry& geometry, std::uint64_t fingerprint) {
    if (!world_) return false;
    NavBuildReport report;
    std::unique_ptr<NavMeshData> mesh = NavMeshBuilder::Build(geometry, settings, 0, &report);
    // A failed build leaves the current mesh running, since SetMesh is reached only with a
    // finished one.
    if (!mesh) return false;
    mesh->SetFingerprint(fingerprint);
    Log::Info("Navigation mesh built: {0} tiles, {1} polygons in {2:.0f} ms", report.tiles, report.polygons,
              report.milliseconds);
    world_->SetMesh(std::move(mesh));
    return true;
}

// The settings are hashed over the scene's hash, so a change in either makes a bake stale.
std::uint64_t NavMeshSurface::Fingerprint(bool& empty) const {
    return settings.Fingerprint(SceneFingerprint(layerMask, waterLayers, waterLevel, kHashSeed, empty));
}

NavGeometry NavMeshSurface::SceneGeometry() const {
    NavGeometry geometry = FromScene(layerMask, waterLayers);
    // Marked after gathering, so the level applies to colliders and registered sources alike. The
    // default of minus infinity marks nothing.
    geometry.MarkBelow(waterLevel, nav_area::Water);
    return geometry;
}

bool NavMeshSurface::Build() {
    bool empty = true;
    const std::uint64_t fingerprint = Fingerprint(empty);
    const NavGeometry geometry = SceneGeometry();
    // Emptiness is judged by the gathered triangles here; Bake goes by the flag instead, which
    // spares the gathering when its mesh is reused.
    if (geometry.Empty()) {
        Log::WarningAt(this, "The scene has no static geometry for a navigation mesh");
        return false;
    }
    return BuildFrom(geometry, fingerprint);
}

bool NavMeshSurface::Bake() {
    if (!world_) return false;
    bool empty = true;
    const std::uint64_t fingerprint = Fingerprint(empty);
    if (empty) {
        Log::WarningAt(this, "The scene has no static geometry for a navigation mesh");
        return false;
    }
    // The mesh made at load is reused when the scene has not changed since.
    const NavMeshData* mesh = world_->Mesh();
    if (mesh == nullptr || mesh->Fingerprint() != fingerprint) {
        if (!BuildFrom(SceneGeometry(), fingerprint)) return false;
    }
    // The mesh is fetched again because BuildFrom may have replaced it and freed the one `mesh`
    // points to.
    return NavMeshFile::Save(*world_->Mesh(), BakedPath());
}

// Takes the bake without comparing fingerprints, unlike LoadOrBuild. On failure the running mesh
// stays.
bool NavMeshSurface::LoadBaked() {
    if (!world_) return false;
    std::unique_ptr<NavMeshData> mesh = NavMeshFile::Load(BakedPath());
    if (!mesh) return false;
    world_->SetMesh(std::move(mesh));
    return true;
}

}  // namespace engine
