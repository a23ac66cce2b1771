#pragma once
// Baked navigation meshes: Detour's tiles with the build settings and the
// fingerprint of the geometry they came from, in one file under assets/
// (by convention "navmesh/<scene>.bin").

#include "engine/navigation/NavMeshData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class NavMeshFile {
public:
    // Writes the mesh to a resource path (replacing the file only once it is whole).
    static bool Save(const NavMeshData& mesh, const std::string& resourcePath);
    // Null, with the reason logged, when the file is missing, damaged or of another version.
    static std::unique_ptr<NavMeshData> Load(const std::string& resourcePath);

    static std::vector<std::uint8_t> Encode(const NavMeshData& mesh);
    // `name` only labels log lines.
    static std::unique_ptr<NavMeshData> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name);
};

}  // namespace engine
