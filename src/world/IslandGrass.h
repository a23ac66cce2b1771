#pragma once
// Grass tufts around the camera, from the detail layers of the IslandTerrain on
// the same object: square cells within `distance` of the camera get a mesh of
// crossed, alpha-cut quads (one mesh a cell and grass kind); cells left behind
// are dropped. Each detail cell holds density × `tuftsPerDensity` tufts, fewer
// where the ground is not grassy (`groundCover`, one weight a ground layer),
// none below the sea or on steep ground. The same cell always grows the same tufts.
// Cells farther than `thinDistance` show only a `thinShare` of their tufts: far
// grass is a few pixels tall, and every blade costs an alpha-tested draw.
// No tuft stands where one of it would reach into a water source (a pond, a
// spring): their drawn footprint, taken as round, is kept clear, and so is any
// patch KeepClear is given before the grass first grows.
// While nothing draws (a headless run) no cells are grown unless Refresh asks.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

#include <map>
#include <utility>
#include <vector>

namespace engine {
class MeshRenderer;
class TerrainData;
}  // namespace engine

namespace world {

class IslandTerrain;

class IslandGrass : public engine::Component {
public:
    float distance = 40.0f;  // metres from the camera
    float cellSize = 16.0f;
    float tuftsPerDensity = 0.12f;
    glm::vec2 tuftSize{0.9f, 0.6f};  // width, height in metres
    // How grassy each ground layer is (missing layers count 0): sand, grass, forest floor, rock.
    std::vector<float> groundCover{0.0f, 1.0f, 0.35f, 0.0f};
    float maxSteepness = 32.0f;     // degrees
    float aboveWater = 0.3f;        // no tufts closer than this above the sea level
    int maxBuildsPerFrame = 4;
    float thinDistance = 20.0f;  // metres from the camera to a cell's nearest point
    float thinShare = 0.35f;     // share of the tufts a thinned cell keeps

    int CellCount() const { return static_cast<int>(cells_.size()); }
    int TuftCount() const;
    // Brings the cells up to date for a camera at `viewer` at once.
    void Refresh(const glm::vec3& viewer);
    // Tufts a square metre of ground at this world point grows (none off the island).
    float TuftsAt(const glm::vec3& world) const;
    // The tallest a tuft stands.
    float TallestTuft() const;
    // No tuft within `radius` of this world point.
    void KeepClear(const glm::vec3& world, float radius);

    void OnCreate() override;
    void OnLateFrame() override;

private:
    struct Kind {
        engine::MeshRenderer* renderer = nullptr;
        engine::MeshPtr full, thin;
    };
    struct Cell {
        std::vector<Kind> kinds;  // one a grass kind that has tufts here
        int tufts = 0;
    };
    using Key = std::pair<int, int>;
    struct Clearing {
        glm::vec2 centre{0.0f};  // island space
        float radius = 0.0f;
    };

    void Update(const glm::vec3& viewer, bool all);
    Cell BuildCell(Key key);
    float Cover(int alphaX, int alphaZ) const;
    float BladeReach() const;
    void FindClearings();
    static bool InClearing(const std::vector<Clearing>& near, glm::vec2 p);

    IslandTerrain* island_ = nullptr;
    const engine::TerrainData* data_ = nullptr;
    std::vector<engine::MaterialPtr> materials_;  // one a detail layer
    std::map<Key, Cell> cells_;
    std::vector<Clearing> clearings_;  // the water sources stand still: found with the first cells built
    std::vector<Clearing> keptClear_;  // KeepClear's
    bool clearingsFound_ = false;
    float waterLevel_ = 0.0f;
};

}  // namespace world
