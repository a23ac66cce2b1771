#pragma once
// A height field. The object's position is the corner of sample (0, 0); the
// field spans `size.x` metres along +X and `size.z` along +Z, and a stored height
// of 1 lies `size.y` metres above the corner. The object's rotation and scale
// are not applied (terrains stand upright and unscaled).
//
// Heights come from `heightsPath` (a resource), from the authored `columns` ×
// `rows` array `heights`, or from code through SetHeights. Samples are 0..1,
// row after row along +Z, each row `columns` samples along +X.
//
// A heights resource is either JSON {"columns": c, "rows": r, "heights": [...]}
// or raw 16-bit little-endian samples of a square grid (0..65535 for 0..1).

#include "engine/physics/Collider.h"

#include <string>

namespace engine {

class TerrainCollider : public Collider {
public:
    glm::vec3 size{1000.0f, 100.0f, 1000.0f};
    std::string heightsPath;
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;

    // Replaces the heights (values are clamped to 0..1). A count that does not
    // match columns × rows, or a grid smaller than 2 × 2, is logged and ignored.
    void SetHeights(int newColumns, int newRows, std::vector<float> newHeights);
    // Reads `heightsPath` now (it is otherwise read when the collider first joins the world).
    bool LoadHeights();

    // ---- for navigation and game code
    bool HasHeights() const;
    // World position of sample (0, 0).
    glm::vec3 Origin() const { return GetTransform().Position(); }
    // A hash of the heights (and grid), kept with them: found once for each set of heights.
    std::uint64_t HeightsFingerprint() const;
    // Height in metres above Origin() of a sample; indices are clamped to the grid.
    float HeightAt(int column, int row) const;
    // World height of the surface below or above `worldPoint` (its y is ignored),
    // following the same triangles as the collisions; the edge value outside the field.
    float SampleHeight(const glm::vec3& worldPoint) const;

    void AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const override;
    ShapeFrame Frame() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool convex) const override;
    void AppendShapeKey(std::vector<float>& key) const override;

    void OnEnable() override;

protected:
    void AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                              const glm::vec3& scale) const override;

private:
    glm::vec2 Spacing() const;
    void HeightRange(float& low, float& high) const;
    unsigned version_ = 0;
    // What is known of the current heights, found once for each set of them: the pose
    // of a height field is asked for on every physics sync, its fingerprint on every
    // navigation load, and heights rarely change.
    struct Summary {
        unsigned version = 0;
        const float* data = nullptr;
        size_t count = 0;
        bool ranged = false, hashed = false;
        float low = 0.0f, high = 0.0f;
        std::uint64_t hash = 0;
    };
    const Summary& Summarized() const;
    mutable Summary summary_;
    std::string loadedPath_;
};

}  // namespace engine
