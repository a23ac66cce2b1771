// make_island_art: writes the island's placeholder art until there is real art:
// the ground textures the terrain layers name, the two grass tufts and the
// low-poly meshes of the tree templates.
//
//     make_island_art [ASSETS_DIR]
//
// Ground textures are light and nearly grey: the terrain tints each layer with
// its own colour, so they carry the grain and the island data the hue.
// Everything is drawn from fixed seeds, so a rerun writes the same files.

#include "engine/render/Mesh.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- noise that wraps around the texture's edges

float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of `period` cells across the unit square (u, v in 0..1).
float ValueNoise(float u, float v, int period, int seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = glm::smoothstep(0.0f, 1.0f, x - x0), ty = glm::smoothstep(0.0f, 1.0f, y - y0);
    auto at = [&](int i, int j) { return Hash(Wrap(i, period), Wrap(j, period), seed); };
    const float a = glm::mix(at(x0, y0), at(x0 + 1, y0), tx);
    const float b = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return glm::mix(a, b, ty);
}

// Octaves of value noise, 0..1.
float Fbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(u, v, period << i, seed + i * 101) * amplitude;
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total;
}

// Distance to the nearest and second-nearest of one jittered point a cell (0..~1 of a cell).
glm::vec2 Cells(float u, float v, int period, int seed) {
    const float x = u * period, y = v * period;
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float f1 = 9.0f, f2 = 9.0f;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const int gx = cx + i, gy = cy + j;
            const float px = gx + Hash(Wrap(gx, period), Wrap(gy, period), seed);
            const float py = gy + Hash(Wrap(gx, period), Wrap(gy, period), seed + 7);
            const float d = std::hypot(px - x, py - y);
            if (d < f1) {
                f2 = f1;
                f1 = d;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    return {f1, f2};
}

// ---- images

using Shader = std::function<glm::vec4(float u, float v)>;

bool WritePng(const fs::path& file, int size, const Shader& shade, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(size) * size * channels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const glm::vec4 c = glm::clamp(shade((x + 0.5f) / size, (y + 0.5f) / size), 0.0f, 1.0f);
            for (int k = 0; k < channels; ++k) {
                pixels[(static_cast<size_t>(y) * size + x) * channels + k] =
                    static_cast<std::uint8_t>(c[k] * 255.0f + 0.5f);
            }
        }
    }
    fs::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), size, size, channels, pixels.data(), size * channels) != 0;
}

glm::vec4 Rgb(glm::vec3 c) { return glm::vec4(c, 1.0f); }

// Fine sand with soft wind ripples and a few dark grains.
glm::vec4 Sand(float u, float v) {
    const float n = Fbm(u, v, 8, 4, 11);
    const float ripple = 0.5f + 0.5f * std::sin((u * 2.0f + v * 5.0f + n * 1.5f) * glm::two_pi<float>() * 3.0f);
    const float grain = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 12);
    float k = 0.86f + 0.08f * n + 0.05f * ripple;
    if (grain > 0.97f) k -= 0.18f;
    else k += (grain - 0.5f) * 0.06f;
    return Rgb(glm::vec3(1.0f, 0.98f, 0.94f) * k);
}

// Short grass: streaky blades over patchy light and dark.
glm::vec4 Grass(float u, float v) {
    const float patches = Fbm(u, v, 4, 3, 21);
    const float blades = ValueNoise(u * 1.0f, v, 96, 22) * 0.6f + ValueNoise(u, v, 48, 23) * 0.4f;
    const float k = 0.62f + 0.22f * patches + 0.22f * blades;
    return Rgb(glm::vec3(0.95f, 1.0f, 0.9f) * k);
}

// Leaf litter: dark blotches, light dry leaves and moss on a brown-grey floor.
glm::vec4 ForestFloor(float u, float v) {
    const float base = Fbm(u, v, 6, 4, 31);
    const glm::vec2 leaves = Cells(u, v, 24, 32);
    const float leaf = glm::smoothstep(0.24f, 0.1f, leaves.x);
    const float moss = glm::smoothstep(0.55f, 0.7f, Fbm(u, v, 3, 3, 33));
    glm::vec3 c = glm::vec3(0.86f, 0.8f, 0.72f) * (0.6f + 0.35f * base);
    c = glm::mix(c, glm::vec3(0.98f, 0.86f, 0.6f) * (0.7f + 0.3f * Hash(static_cast<int>(u * 24), static_cast<int>(v * 24), 34)),
                 leaf * 0.6f);
    c = glm::mix(c, glm::vec3(0.7f, 0.9f, 0.55f) * 0.8f, moss * 0.5f);
    return Rgb(c);
}

// Rock: cracked plates with grainy faces. The same height drives the bump map.
float RockHeight(float u, float v) {
    // Cracks wander with the noise, so the plates are not a regular tiling.
    const float warp = Fbm(u, v, 4, 3, 44) - 0.5f;
    const glm::vec2 cells = Cells(u + warp * 0.08f, v - warp * 0.08f, 5, 41);
    const float crack = 0.45f + 0.55f * glm::smoothstep(0.0f, 0.1f, cells.y - cells.x);
    return crack * (0.5f + 0.5f * Fbm(u, v, 8, 5, 42));
}

glm::vec4 Rock(float u, float v) {
    const float h = RockHeight(u, v);
    const float speckle = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 43);
    const float k = 0.45f + 0.5f * h + (speckle - 0.5f) * 0.08f;
    return Rgb(glm::vec3(1.0f, 0.98f, 0.95f) * k);
}

glm::vec4 RockBump(float u, float v) { return Rgb(glm::vec3(RockHeight(u, v))); }

// A tuft of blades rising from the bottom edge (image row 0 is the top), white
// at the tips and greener at the base; alpha cuts the blades out.
Shader Tuft(int blades, float height, float lean, glm::vec3 base, glm::vec3 tip, int seed, bool seedHeads) {
    return [=](float u, float v) {
        const float up = 1.0f - v;  // 0 at the bottom of the image
        float cover = 0.0f, along = 0.0f, head = 0.0f;
        for (int i = 0; i < blades; ++i) {
            const float root = 0.12f + 0.76f * Hash(i, 0, seed);
            const float h = height * (0.55f + 0.45f * Hash(i, 1, seed));
            const float bend = (Hash(i, 2, seed) - 0.5f) * lean + (root - 0.5f) * lean;
            if (up > h) continue;
            const float t = up / h;
            const float x = root + bend * t * t;
            const float halfWidth = 0.035f * (1.0f - t) + 0.004f;
            const float d = std::abs(u - x);
            if (d < halfWidth) {
                cover = 1.0f;
                along = std::max(along, t);
            }
            if (seedHeads && i % 3 == 0) {
                const float r = std::hypot((u - (root + bend)) * 1.0f, (up - h) * 0.6f);
                if (r < 0.03f) head = 1.0f;
            }
        }
        if (head > 0.0f) return glm::vec4(0.85f, 0.78f, 0.5f, 1.0f);
        if (cover == 0.0f) return glm::vec4(base, 0.0f);  // the colour keeps filtered edges from going dark
        return glm::vec4(glm::mix(base, tip, along), 1.0f);
    };
}

// ---- meshes of the tree parts

struct Builder {
    engine::Mesh mesh;

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n) {
        mesh.positions.push_back(p);
        mesh.normals.push_back(glm::normalize(n));
        return static_cast<std::uint32_t>(mesh.positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { mesh.indices.insert(mesh.indices.end(), {a, b, c}); }
};

// A tapering prism of `sides` along a curve from y = 0 to `height`; `lean` bends the
// top toward +X. Smooth sides, no caps (the ends are hidden in the ground and the crown).
engine::Mesh Trunk(int sides, int rings, float height, float bottomRadius, float topRadius, float lean) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const float radius = glm::mix(bottomRadius, topRadius, t) * (r == 0 ? 1.25f : 1.0f);
        const glm::vec3 centre(lean * t * t, height * t, 0.0f);
        for (int s = 0; s < sides; ++s) {
            const float a = glm::two_pi<float>() * s / sides;
            const glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            b.Vertex(centre + dir * radius, dir);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            const auto i0 = static_cast<std::uint32_t>(r * sides + s);
            const auto i1 = static_cast<std::uint32_t>(r * sides + (s + 1) % sides);
            b.Triangle(i0, i0 + sides, i1);
            b.Triangle(i1, i0 + sides, i1 + sides);
        }
    }
    b.mesh.OrientTriangles();
    return b.mesh;
}

// A lumpy icosahedron of diameter 1 centred on the origin: a low-poly leaf crown.
engine::Mesh Crown(int seed) {
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    const glm::vec3 corners[12] = {{-1, t, 0}, {1, t, 0},   {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},   {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    Builder b;
    for (int i = 0; i < 12; ++i) {
        const glm::vec3 dir = glm::normalize(corners[i]);
        const float r = 0.5f * (0.86f + 0.24f * Hash(i, 0, seed));
        // Flatter underneath, like a canopy.
        glm::vec3 p = dir * r;
        if (p.y < 0.0f) p.y *= 0.7f;
        b.Vertex(p, dir);
    }
    for (const auto& f : faces) b.Triangle(f[0], f[1], f[2]);
    b.mesh.OrientTriangles();
    return b.mesh;
}

// Palm fronds: `count` leaves from the crown point (origin), each a strip of
// `segments` quads arching out and drooping, with both faces.
engine::Mesh Fronds(int count, int segments, float length, float width) {
    Builder b;
    for (int f = 0; f < count; ++f) {
        const float a = glm::two_pi<float>() * (f + 0.3f * Hash(f, 0, 51)) / count;
        const glm::vec3 out(std::sin(a), 0.0f, std::cos(a));
        const glm::vec3 side(out.z, 0.0f, -out.x);
        const float rise = 0.35f + 0.25f * Hash(f, 1, 51);
        for (int face = 0; face < 2; ++face) {
            const auto first = static_cast<std::uint32_t>(b.mesh.positions.size());
            for (int s = 0; s <= segments; ++s) {
                const float t = static_cast<float>(s) / segments;
                // Up at first, then down past the crown.
                const glm::vec3 centre = out * (length * t) + glm::vec3(0, length * (rise * t - 0.75f * t * t), 0);
                const float w = width * std::sin(glm::pi<float>() * std::min(0.15f + t, 1.0f)) + 0.02f;
                const glm::vec3 slope = glm::normalize(out + glm::vec3(0, rise - 1.5f * t, 0));
                glm::vec3 n = glm::normalize(glm::cross(slope, side));
                if (n.y < 0.0f) n = -n;
                if (face == 1) n = -n;
                b.Vertex(centre - side * w, n);
                b.Vertex(centre + side * w, n);
            }
            for (int s = 0; s < segments; ++s) {
                const std::uint32_t i = first + s * 2;
                b.Triangle(i, i + 1, i + 2);
                b.Triangle(i + 1, i + 3, i + 2);
            }
        }
    }
    b.mesh.OrientTriangles();
    return b.mesh;
}

float Round4(float f) { return std::round(f * 10000.0f) / 10000.0f; }

bool WriteMesh(const fs::path& file, const engine::Mesh& mesh) {
    nlohmann::json vertices = nlohmann::json::array(), normals = nlohmann::json::array(),
                   indices = nlohmann::json::array();
    for (const glm::vec3& p : mesh.positions) {
        for (int k = 0; k < 3; ++k) vertices.push_back(Round4(p[k]));
    }
    for (const glm::vec3& n : mesh.normals) {
        for (int k = 0; k < 3; ++k) normals.push_back(Round4(n[k]));
    }
    for (std::uint32_t i : mesh.indices) indices.push_back(i);
    const nlohmann::json j = {{"vertices", vertices}, {"normals", normals}, {"indices", indices}};
    fs::create_directories(file.parent_path());
    std::ofstream out(file);
    out << j.dump() << "\n";
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(DRIFTWOOD_ASSETS_DIR);
    constexpr int ground = 256, tuft = 64;
    struct Texture {
        const char* path;
        int size;
        Shader shade;
        int channels;
    };
    const Texture textures[] = {
        {"terrain/sand.png", ground, Sand, 3},
        {"terrain/grass.png", ground, Grass, 3},
        {"terrain/forest_floor.png", ground, ForestFloor, 3},
        {"terrain/rock.png", ground, Rock, 3},
        {"terrain/rock_bump.png", ground, RockBump, 1},
        {"textures/Grass.png", tuft,
         Tuft(16, 0.95f, 0.35f, glm::vec3(0.3f, 0.45f, 0.16f), glm::vec3(0.58f, 0.7f, 0.32f), 61, false), 4},
        {"textures/Grass2.png", tuft,
         Tuft(12, 0.9f, 0.5f, glm::vec3(0.38f, 0.44f, 0.18f), glm::vec3(0.7f, 0.66f, 0.38f), 62, true), 4},
    };
    bool ok = true;
    for (const Texture& t : textures) ok = WritePng(assets / t.path, t.size, t.shade, t.channels) && ok;
    // The broadleaf parts are unit sized for the templates to scale; the palm is in
    // metres, since its lean and its fronds would not survive an uneven scale.
    ok = WriteMesh(assets / "meshes/trees/trunk.json", Trunk(6, 1, 1.0f, 0.5f, 0.32f, 0.0f)) && ok;
    ok = WriteMesh(assets / "meshes/trees/crown.json", Crown(71)) && ok;
    ok = WriteMesh(assets / "meshes/trees/palm_trunk.json", Trunk(5, 3, 7.0f, 0.24f, 0.15f, 1.1f)) && ok;
    ok = WriteMesh(assets / "meshes/trees/palm_fronds.json", Fronds(7, 2, 3.2f, 0.45f)) && ok;
    if (!ok) {
        std::cerr << "make_island_art: cannot write under " << assets.string() << "\n";
        return 1;
    }
    std::cout << "make_island_art: wrote the ground, grass and tree art under " << assets.string() << "\n";
    return 0;
}
