#pragma once
// Meshes by name: the built-in shapes "cube", "sphere", "capsule", "cylinder",
// "plane" and "quad" (sized like the usual unit primitives: a 1 m cube, a
// sphere of diameter 1, a 2 m capsule and cylinder, a 10 m plane facing up,
// a 1 m quad facing -Z), or a mesh data file by resource path.
//
// A mesh data file is JSON with flat number arrays:
//   {"vertices": [x,y,z, ...], "normals": [...], "uvs": [u,v, ...],
//    "colors": [r,g,b,a, ...], "indices": [i0,i1,i2, ...]}
// Triangles wind clockwise seen from their front; normals are computed when absent.

#include "engine/render/Mesh.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class MeshLibrary {
public:
    // Shared, cached by name; null (with one logged error) for an unknown name or bad file.
    static MeshPtr Get(const std::string& name);
    static bool IsBuiltIn(const std::string& name);
    // Builds a mesh from mesh-file JSON; throws std::runtime_error saying what is wrong.
    static MeshPtr FromJson(const nlohmann::json& j, const std::string& name);

    static MeshPtr MakeCube();
    static MeshPtr MakeSphere(int segments = 24, int rings = 16);
    static MeshPtr MakeCapsule(int segments = 24, int rings = 8);
    static MeshPtr MakeCylinder(int segments = 24);
    // A flat grid in XZ facing up, centred on the origin.
    static MeshPtr MakeGrid(float sizeX, float sizeZ, int cellsX, int cellsZ);
    static MeshPtr MakeQuad();
};

}  // namespace engine
