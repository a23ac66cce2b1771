/*
 * Turns a grid of 0..1 samples into a Bullet height field, a triangle list and height queries.
 * Samples read from a resource pass through SetHeights, which checks them and raises version_;
 * authored samples sit in `heights` directly, so the users of the grid ask HasHeights first. The
 * range and the hash are cached in summary_ until the heights change. Frame and CreateShape must
 * use the same HeightRange, because Bullet centres the shape on those bounds and the frame has to
 * undo that shift. Collision, triangles and SampleHeight all cut a cell along the same diagonal.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/core/Hash.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_COMPONENT(TerrainCollider, "TerrainCollider") {
    DescribeColliderFields(c);
    c.Field("size", &TerrainCollider::size);
    c.Field("heightsPath", &TerrainCollider::heightsPath);
    c.Field("columns", &TerrainCollider::columns);
    c.Field("rows", &TerrainCollider::rows);
    c.Field("heights", &TerrainCollider::heights);
}

namespace {
// Heights in metres, kept with the Bullet shape that reads them.
struct HeightData {
    std::vector<float> metres;
};

// Bullet keeps only a pointer to the samples, so they must live as long as the shape. HeightData
// has to stay the first base: bases are built in order and destroyed in reverse, so the array
// exists before Bullet takes its pointer and outlasts the Bullet part.
class OwnedHeightfield : private HeightData, public btHeightfieldTerrainShape {
public:
    OwnedHeightfield(int columns, int rows, std::vector<float> m, float low, float high)
        : HeightData{std::move(m)}, btHeightfieldTerrainShape(columns, rows, metres.data(), low, high, 1, false) {}
};

// The path's ending picks the format. The outputs count only when this returns true, and the JSON
// branch does not compare the sample count with the grid; SetHeights does that.
bool ParseHeights(const std::string& path, int& columns, int& rows, std::vector<float>& out) {
    if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0) {
        const auto json = Resources::LoadJson(path);
        if (!json) return false;
        try {
            columns = json->at("columns").get<int>();
            rows = json->at("rows").get<int>();
            out = json->at("heights").get<std::vector<float>>();
            return true;
        } catch (const std::exception& e) {
            Log::Error("Heights file '{0}' is not readable: {1}", path, e.what());
            return false;
        }
    }
    const auto bytes = Resources::LoadBytes(path);
    if (!bytes) return false;
    const size_t count = bytes->size() / 2;
    // The side comes from the size alone: 33282 bytes are 16641 samples, so 129 × 129. Rounding
    // and multiplying back rejects counts that are not squares. An empty file passes as 0 × 0 and
    // is refused later by SetHeights.
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(count))));
    if (bytes->size() % 2 != 0 || static_cast<size_t>(side) * side != count) {
        Log::Error("Heights file '{0}' is not a square grid of 16-bit samples", path);
        return false;
    }
    columns = rows = side;
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        // The low byte comes first: bytes 0xFF 0x7F make 32767, which becomes just under 0.5.
        const unsigned v = (*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8);
        out[i] = static_cast<float>(v) / 65535.0f;
    }
    return true;
}
}  // namespace

// Refused input leaves the old grid and version_ untouched, so callers can tell success by a
// changed version_.
void TerrainCollider::SetHeights(int newColumns, int newRows, std::vector<float> newHeights) {
    if (newColumns < 2 || newRows < 2 || newHeights.size() != static_cast<size_t>(newColumns) * newRows) {
        Log::ErrorAt(this, "Terrain heights need columns × rows samples, at least 2 × 2 (got {0} for {1} × {2})",
                     newHeights.size(), newColumns, newRows);
        return;
    }
    for (float& h : newHeights) h = std::clamp(h, 0.0f, 1.0f);
    columns = newColumns;
    rows = newRows;
    heights = std::move(newHeights);
    ++version_;
}

bool TerrainCollider::LoadHeights() {
    // Noted before reading, so a path that fails is not tried again on each OnEnable; calling
    // LoadHeights directly does retry it.
    loadedPath_ = heightsPath;
    int c = 0, r = 0;
    std::vector<float> h;
    if (heightsPath.empty() || !ParseHeights(heightsPath, c, r, h)) return false;
    const unsigned before = version_;
    SetHeights(c, r, std::move(h));
    return version_ != before;
}

void TerrainCollider::OnEnable() {
    // Heights are loaded before the base class is enabled, so that they are in place when it runs.
    if (!heightsPath.empty() && heightsPath != loadedPath_) LoadHeights();
    Collider::OnEnable();
}

bool TerrainCollider::HasHeights() const {
    return columns >= 2 && rows >= 2 && heights.size() == static_cast<size_t>(columns) * rows;
}

glm::vec2 TerrainCollider::Spacing() const {
    // A grid has one gap fewer than samples: 5 columns over 1000 metres are 250 metres apart. The
    // lower limit of 1 avoids dividing by zero on an empty grid.
    return {size.x / static_cast<float>(std::max(columns - 1, 1)), size.z / static_cast<float>(std::max(rows - 1, 1))};
}

float TerrainCollider::HeightAt(int column, int row) const {
    if (!HasHeights()) return 0.0f;
    column = std::clamp(column, 0, columns - 1);
    row = std::clamp(row, 0, rows - 1);
    return heights[static_cast<size_t>(row) * columns + column] * size.y;
}

float TerrainCollider::SampleHeight(const glm::vec3& worldPoint) const {
    const glm::vec3 origin = Origin();
    if (!HasHeights()) return origin.y;
    const glm::vec2 spacing = Spacing();
    const float gx = std::clamp((worldPoint.x - origin.x) / spacing.x, 0.0f, static_cast<float>(columns - 1));
    // spacing is a vec2, so its y holds the step along Z.
    const float gz = std::clamp((worldPoint.z - origin.z) / spacing.y, 0.0f, static_cast<float>(rows - 1));
    // On the far edge gx equals columns - 1, which starts no cell. Taking the last cell with fx =
    // 1 keeps cx + 1 inside the grid.
    const int cx = std::min(static_cast<int>(gx), columns - 2);
    const int cz = std::min(static_cast<int>(gz), rows - 2);
    const float fx = gx - static_cast<float>(cx);
    const float fz = gz - static_cast<float>(cz);
    // With corners h00 = 0, h10 = 10, h01 = 20, h11 = 40, the point (0.25, 0.5) lies in the first
    // triangle and gives 2.5 + 10 = 12.5. The point (0.75, 0.5) lies in the second and gives 40 -
    // 5 - 15 = 20.
    const float h00 = HeightAt(cx, cz), h10 = HeightAt(cx + 1, cz);
    const float h01 = HeightAt(cx, cz + 1), h11 = HeightAt(cx + 1, cz + 1);
    // Each cell is cut along the diagonal from (x, z + 1) to (x + 1, z), as Bullet cuts it.
    const float h = fx + fz <= 1.0f ? h00 + fx * (h10 - h00) + fz * (h01 - h00)
                                    : h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
    return origin.y + h;
}

const TerrainCollider::Summary& TerrainCollider::Summarized() const {
    // New heights come through SetHeights (a new version) or as a new authored array.
    if (summary_.version != version_ || summary_.data != heights.data() || summary_.count != heights.size()) {
        // A fresh Summary also clears `ranged` and `hashed`, so range and hash are each worked out
        // again when next asked for.
        summary_ = Summary{version_, heights.data(), heights.size()};
    }
    return summary_;
}

std::uint64_t TerrainCollider::HeightsFingerprint() const {
    const Summary& s = Summarized();
    if (!s.hashed) {
        const int grid[2] = {columns, rows};
        // The grid's hash seeds the hash of the samples, so the same 12 values laid out as 2 × 6
        // and as 3 × 4 differ.
        summary_.hash = HashBytes(heights.data(), heights.size() * sizeof(float), HashBytes(grid, sizeof(grid), kHashSeed));
        summary_.hashed = true;
    }
    return summary_.hash;
}

void TerrainCollider::HeightRange(float& low, float& high) const {
    low = high = 0.0f;
    if (!HasHeights()) return;
    const Summary& s = Summarized();
    if (!s.ranged) {
        const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
        // Kept as raw samples and multiplied by size.y on the way out, so a change of size.y needs
        // no new scan.
        summary_.low = *lo;
        summary_.high = *hi;
        summary_.ranged = true;
    }
    low = summary_.low * size.y;
    high = summary_.high * size.y;
    // Bullet wants a box with some thickness.
    if (high - low < 0.01f) high = low + 0.01f;
}

ShapeFrame TerrainCollider::Frame() const {
    // Bullet centres a height field on the middle of its bounds.
    float low = 0, high = 0;
    HeightRange(low, high);
    // With size (1000, 100, 1000) and samples from 0.2 to 0.6, the bounds run from 20 to 60 metres
    // and the centre lies at (500, 40, 500) from the corner. The quaternion is the identity, w
    // first.
    return {Origin() + glm::vec3(size.x * 0.5f, (low + high) * 0.5f, size.z * 0.5f), glm::quat(1, 0, 0, 0)};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const glm::vec3&, bool) const {
    if (!HasHeights()) return std::make_unique<btEmptyShape>();
    float low = 0, high = 0;
    HeightRange(low, high);
    std::vector<float> metres(heights.size());
    for (size_t i = 0; i < heights.size(); ++i) metres[i] = heights[i] * size.y;
    auto shape = std::make_unique<OwnedHeightfield>(columns, rows, std::move(metres), low, high);
    const glm::vec2 spacing = Spacing();
    // Bullet spaces samples one unit apart, so X and Z are stretched to the real spacing. Y stays
    // 1 because the heights are already in metres.
    shape->setLocalScaling(btVector3(spacing.x, 1.0f, spacing.y));
    shape->buildAccelerator();
    return shape;
}

// The samples themselves are left out; their count and version_ stand for them, which keeps the
// key short.
void TerrainCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {size.x, size.y, size.z, static_cast<float>(columns), static_cast<float>(rows),
                           static_cast<float>(heights.size()), static_cast<float>(version_)});
}

void TerrainCollider::AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    if (!HasHeights()) return;
    const glm::vec3 origin = Origin();
    const glm::vec2 spacing = Spacing();
    const int base = static_cast<int>(verts.size());
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) {
            verts.push_back(origin + glm::vec3(x * spacing.x, HeightAt(x, z), z * spacing.y));
        }
    }
    const auto at = [&](int x, int z) { return base + z * columns + x; };
    for (int z = 0; z + 1 < rows; ++z) {
        for (int x = 0; x + 1 < columns; ++x) {
            // Both triangles share the edge from (x, z + 1) to (x + 1, z) and face up. Changing
            // this diagonal would make the list disagree with SampleHeight.
            indices.insert(indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            indices.insert(indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
}

void TerrainCollider::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices,
                                           const glm::vec3&) const {
    // Listed in world space directly (AppendTriangles); the frame is only a translation.
    const size_t first = verts.size();
    AppendTriangles(verts, indices);
    const glm::vec3 offset = Frame().position;
    // Starts at `first` because earlier vertices belong to the caller and must not move.
    for (size_t i = first; i < verts.size(); ++i) verts[i] -= offset;
}

}  // namespace engine
