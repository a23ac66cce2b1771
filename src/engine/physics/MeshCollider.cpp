/*
 * Turns a built-in or authored triangle list into a Bullet shape, or appends the same triangles to
 * a caller's lists. Triangles picks the source and checks the indices; CreateShape and
 * AppendShapeTriangles both go through it and scale the vertices afterwards. A counter raised on
 * each edit goes into the shape key, so edited arrays change the key even when their sizes stay
 * the same.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ShapeTriangles.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

namespace engine {

ENGINE_COMPONENT(MeshCollider, "MeshCollider") {
    DescribeColliderFields(c);
    c.Field("vertices", &MeshCollider::vertices);
    c.Field("indices", &MeshCollider::indices);
    c.Field("builtin", &MeshCollider::builtin);
    c.Field("convex", &MeshCollider::convex);
}

namespace {
// The arrays Bullet's mesh interface points into, kept with the shape.
struct MeshData {
    std::vector<btVector3> points;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
    // In the body `points` and `indices` are the members, as `p` and `i` have been moved from.
    // Bullet keeps raw pointers into both vectors, so neither may be resized while the shape
    // lives.
    MeshData(std::vector<btVector3> p, std::vector<int> i) : points(std::move(p)), indices(std::move(i)) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(points.size());
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(points.data());
        // A btVector3 holds four floats, so with single precision the step is 16 bytes, not 12.
        mesh.m_vertexStride = sizeof(btVector3);
        mesh.m_indexType = PHY_INTEGER;
        mesh.m_vertexType = PHY_FLOAT;
        array.addIndexedMesh(mesh, PHY_INTEGER);
    }
};

// Base-from-member: the data must exist before the Bullet shape that reads it.
struct MeshDataHolder {
    std::unique_ptr<MeshData> data;
};

class OwnedMeshShape : private MeshDataHolder, public btBvhTriangleMeshShape {
public:
    // Bases are built in the order listed, so `data` is filled before the Bullet shape reads it
    // and outlives that shape. `d` is already empty by then.
    OwnedMeshShape(std::unique_ptr<MeshData> d)
        : MeshDataHolder{std::move(d)}, btBvhTriangleMeshShape(&data->array, true) {}
};
}  // namespace

void MeshCollider::SetTriangles(std::vector<glm::vec3> newVertices, std::vector<int> newIndices) {
    vertices = std::move(newVertices);
    indices = std::move(newIndices);
    // Otherwise a built-in choice would still win in Triangles and the new arrays would go unused.
    builtin = BuiltinMesh::None;
    Changed();
}

bool MeshCollider::Triangles(std::vector<glm::vec3>& verts, std::vector<int>& outIndices) const {
    if (builtin == BuiltinMesh::Cube) {
        shape_triangles::AppendBox(verts, outIndices, glm::vec3(0.5f));
        return true;
    }
    if (builtin == BuiltinMesh::Plane) {
        shape_triangles::AppendPlane(verts, outIndices, 5.0f);
        return true;
    }
    // Empty arrays pass and add nothing. With 4 vertices, indices 0 to 3 are valid.
    bool ok = indices.size() % 3 == 0;
    for (int i : indices) ok = ok && i >= 0 && i < static_cast<int>(vertices.size());
    if (!ok) {
        // reportedVersion_ starts at the largest unsigned value, so version 0 is reported too; a
        // further message needs a call to Changed().
        if (reportedVersion_ != version_) {
            reportedVersion_ = version_;
            Log::ErrorAt(this, "Mesh collider has bad triangle indices ({0} indices, {1} vertices); it is left empty",
                         indices.size(), vertices.size());
        }
        return false;
    }
    // Indices shift past what the caller already holds: with 8 vertices in `verts`, an authored 2
    // becomes 10.
    const int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), vertices.begin(), vertices.end());
    for (int i : indices) outIndices.push_back(base + i);
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale, bool convexOnly) const {
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    if (!Triangles(verts, tris) || tris.empty()) return std::make_unique<btEmptyShape>();
    if (convex || convexOnly) {
        auto hull = std::make_unique<btConvexHullShape>();
        // Vertices that no triangle uses still shape the hull. Passing false skips the bounds
        // update per point, so the recalcLocalAabb below is required.
        for (const glm::vec3& v : verts) hull->addPoint(bullet::ToBt(v * scale), false);
        hull->recalcLocalAabb();
        return hull;
    }
    std::vector<btVector3> points;
    points.reserve(verts.size());
    for (const glm::vec3& v : verts) points.push_back(bullet::ToBt(v * scale));
    return std::make_unique<OwnedMeshShape>(std::make_unique<MeshData>(std::move(points), std::move(tris)));
}

void MeshCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {static_cast<float>(builtin), convex ? 1.0f : 0.0f, static_cast<float>(vertices.size()),
                           static_cast<float>(indices.size()), static_cast<float>(version_)});
}

void MeshCollider::AppendShapeTriangles(std::vector<glm::vec3>& verts, std::vector<int>& outIndices,
                                        const glm::vec3& scale) const {
    // Earlier entries belong to the caller and must not be scaled again.
    const size_t first = verts.size();
    if (!Triangles(verts, outIndices)) return;
    for (size_t i = first; i < verts.size(); ++i) verts[i] *= scale;
}

}  // namespace engine
