/*
 * Builds triangle meshes and hands them out by name. Get looks in a shared cache first, then makes
 * a built-in shape or parses a JSON file, and keeps the result, so callers asking for one name
 * share one Mesh. Round shapes describe an outline as ProfilePoints, which Revolve turns about Y,
 * while the flat-faced ones list their vertices directly. The shape builders turn their triangles
 * by the normals before calling Changed; FromJson keeps the winding of the file.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// One point of a shape's outline in the (radius, height) plane, turned about Y.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
    bool joinNext = true;  // false where the surface has a hard edge
};

// Lays one row of vertices per profile point and joins neighbouring rows with quads. It divides by
// `segments` and by the height between the first and last point, so neither may be zero.
MeshPtr Revolve(const std::vector<ProfilePoint>& profile, int segments, const std::string& name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    const float height = profile.back().y - profile.front().y;
    for (size_t row = 0; row < profile.size(); ++row) {
        const ProfilePoint& p = profile[row];
        // One column more than there are segments: the last lies on the first but has u = 1
        // instead of 0, so the texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * s / segments;
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            mesh->positions.push_back(dir * p.radius + glm::vec3(0, p.y, 0));
            mesh->normals.push_back(glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0)));
            mesh->uvs.emplace_back(static_cast<float>(s) / segments, (p.y - profile.front().y) / height);
        }
    }
    const auto stride = static_cast<std::uint32_t>(segments + 1);
    for (size_t row = 0; row + 1 < profile.size(); ++row) {
        // Skipping the band lets two rows share a place with different normals, which keeps the
        // edge between them sharp.
        if (!profile[row].joinNext) continue;
        for (int s = 0; s < segments; ++s) {
            // With 24 segments the stride is 25, so row 2, s 3 gives a = 53, b = 54, c = 78 and d
            // = 79.
            const std::uint32_t a = static_cast<std::uint32_t>(row) * stride + s;
            const std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    // Rows that meet at the poles make zero-area triangles; they are harmless.
    mesh->OrientTriangles();
    // Comes last: the bounds are taken from the finished positions, and the new version makes the
    // renderer upload the mesh.
    mesh->Changed();
    return mesh;
}

// Appends steps + 1 points, both ends included. Angles are in radians from the horizontal, so -π/2
// is the bottom pole and 0 the equator; the cosine and sine serve as both offset and normal.
void AddArc(std::vector<ProfilePoint>& out, float centreY, float radius, float fromAngle, float toAngle, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float t = fromAngle + (toAngle - fromAngle) * i / steps;
        out.push_back({radius * std::cos(t), centreY + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
}

// Reads an optional flat array. A missing key gives an empty result, which FromJson takes as "not
// supplied"; a wrong type or an incomplete group throws.
std::vector<float> Numbers(const nlohmann::json& j, const char* key, size_t group) {
    std::vector<float> out;
    if (!j.contains(key)) return out;
    const auto& a = j.at(key);
    if (!a.is_array()) throw std::runtime_error(std::string("'") + key + "' must be an array of numbers");
    for (const auto& v : a) {
        if (!v.is_number()) throw std::runtime_error(std::string("'") + key + "' must hold only numbers");
        out.push_back(v.get<float>());
    }
    if (out.size() % group != 0) {
        throw std::runtime_error(std::string("'") + key + "' must hold groups of " + std::to_string(group));
    }
    return out;
}

}  // namespace

MeshPtr MeshLibrary::MakeCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "cube";
    // Every face gets four vertices of its own, 24 in all, because shared corners could not carry
    // three different normals.
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(-n.z, 0, n.x);
        // The side-face formula for u would give zero for the ±Y faces, hence the fixed X axis
        // there. The cross product then makes v perpendicular to both.
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            // For n = (0, 1, 0), u = (1, 0, 0) and v = (0, 0, -1), the corner (-1, -1) lands at
            // (-0.5, 0.5, 0.5).
            mesh->positions.push_back(0.5f * (n + c.x * u + c.y * v));
            mesh->normals.push_back(n);
            mesh->uvs.emplace_back((c.x + 1) * 0.5f, (c.y + 1) * 0.5f);
        }
        mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->OrientTriangles();
    mesh->Changed();
    return mesh;
}

MeshPtr MeshLibrary::MakeSphere(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.0f, 0.5f, -glm::half_pi<float>(), glm::half_pi<float>(), rings);
    auto mesh = Revolve(profile, segments, "sphere");
    return mesh;
}

MeshPtr MeshLibrary::MakeCapsule(int segments, int rings) {
    std::vector<ProfilePoint> profile;
    // The lower arc ends and the upper one starts at radius 0.5, at y = -0.5 and y = 0.5. Joining
    // these two rows makes the straight wall, and the whole spans y from -1 to 1.
    AddArc(profile, -0.5f, 0.5f, -glm::half_pi<float>(), 0.0f, rings);
    AddArc(profile, 0.5f, 0.5f, 0.0f, glm::half_pi<float>(), rings);
    return Revolve(profile, segments, "capsule");
}

MeshPtr MeshLibrary::MakeCylinder(int segments) {
    // Bottom cap, wall and top cap are three separate pairs of rows. The rims appear twice, once
    // with the cap's normal and once with the wall's.
    const std::vector<ProfilePoint> profile = {
        {0.0f, -1.0f, {0, -1}}, {0.5f, -1.0f, {0, -1}, false},
        {0.5f, -1.0f, {1, 0}},  {0.5f, 1.0f, {1, 0}, false},
        {0.5f, 1.0f, {0, 1}},   {0.0f, 1.0f, {0, 1}},
    };
    return Revolve(profile, segments, "cylinder");
}

MeshPtr MeshLibrary::MakeGrid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "grid";
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            // Both cell counts must be at least 1, as they are divisors. A 10 by 10 grid has 121
            // vertices and 200 triangles.
            const float u = static_cast<float>(x) / cellsX, v = static_cast<float>(z) / cellsZ;
            mesh->positions.emplace_back((u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ);
            mesh->normals.emplace_back(0, 1, 0);
            mesh->uvs.emplace_back(u, v);
        }
    }
    const auto stride = static_cast<std::uint32_t>(cellsX + 1);
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const std::uint32_t a = z * stride + x, b = a + 1, c = a + stride, d = c + 1;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    mesh->OrientTriangles();
    mesh->Changed();
    return mesh;
}

MeshPtr MeshLibrary::MakeQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "quad";
    mesh->positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh->normals.assign(4, glm::vec3(0, 0, -1));
    mesh->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3};
    mesh->OrientTriangles();
    mesh->Changed();
    return mesh;
}

// Repeats the names that Get compares against, so a new shape has to be added in both places.
bool MeshLibrary::IsBuiltIn(const std::string& name) {
    return name == "cube" || name == "sphere" || name == "capsule" || name == "cylinder" || name == "plane" ||
           name == "quad";
}

MeshPtr MeshLibrary::FromJson(const nlohmann::json& j, const std::string& name) {
    if (!j.is_object()) throw std::runtime_error("a mesh file must be a JSON object");
    const std::vector<float> v = Numbers(j, "vertices", 3), n = Numbers(j, "normals", 3), uv = Numbers(j, "uvs", 2),
                             col = Numbers(j, "colors", 4), idx = Numbers(j, "indices", 3);
    const size_t count = v.size() / 3;
    if (count == 0) throw std::runtime_error("the mesh has no vertices");
    if (!n.empty() && n.size() / 3 != count) throw std::runtime_error("'normals' must have one entry per vertex");
    if (!uv.empty() && uv.size() / 2 != count) throw std::runtime_error("'uvs' must have one entry per vertex");
    if (!col.empty() && col.size() / 4 != count) throw std::runtime_error("'colors' must have one entry per vertex");
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    for (size_t i = 0; i < count; ++i) {
        mesh->positions.emplace_back(v[3 * i], v[3 * i + 1], v[3 * i + 2]);
        if (!n.empty()) mesh->normals.emplace_back(n[3 * i], n[3 * i + 1], n[3 * i + 2]);
        if (!uv.empty()) mesh->uvs.emplace_back(uv[2 * i], uv[2 * i + 1]);
        if (!col.empty()) mesh->colors.emplace_back(col[4 * i], col[4 * i + 1], col[4 * i + 2], col[4 * i + 3]);
    }
    for (float f : idx) {
        // The range test comes first, so the cast sees only values below the vertex count. The
        // round trip then catches fractions: 2.5 becomes 2 and no longer matches.
        if (f < 0 || f >= static_cast<float>(count) || f != static_cast<float>(static_cast<std::uint32_t>(f))) {
            throw std::runtime_error("an index is not a vertex number");
        }
        mesh->indices.push_back(static_cast<std::uint32_t>(f));
    }
    // Needs the indices, so it can only run once they are all read.
    if (mesh->normals.empty()) mesh->ComputeNormals();
    mesh->Changed();
    return mesh;
}

MeshPtr MeshLibrary::Get(const std::string& name) {
    // The lock is held while a mesh is built or loaded, so two threads asking for the same new
    // name cannot build it twice. Builders must not call Get themselves: the mutex is not
    // recursive.
    static std::mutex mutex;
    static std::map<std::string, MeshPtr> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    MeshPtr mesh;
    if (name == "cube") mesh = MakeCube();
    else if (name == "sphere") mesh = MakeSphere();
    else if (name == "capsule") mesh = MakeCapsule();
    else if (name == "cylinder") mesh = MakeCylinder();
    else if (name == "plane") mesh = MakeGrid(10.0f, 10.0f, 10, 10), mesh->name = "plane";
    else if (name == "quad") mesh = MakeQuad();
    else if (auto j = Resources::LoadJson(name)) {
        // Turns a bad file into a logged error and a null mesh, so callers of Get need only check
        // for null.
        try {
            mesh = FromJson(*j, name);
        } catch (const std::exception& e) {
            Log::Error("Mesh '{0}': {1}", name, e.what());
        }
    }
    // A failed name is remembered too, so its error is logged once.
    cache[name] = mesh;
    return mesh;
}

}  // namespace engine
