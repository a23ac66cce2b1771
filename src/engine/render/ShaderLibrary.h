#pragma once
// The renderer's programs, and how a material's named parameters reach them.
// Each shader kind reads a fixed list of parameters; a parameter the material
// lacks takes the kind's default.

#include "engine/render/Material.h"
#include "engine/render/ShaderProgram.h"

#include <memory>
#include <vector>

namespace engine {

class GpuCache;

struct ShaderParameter {
    const char* name;
    MaterialValue::Type type;
    glm::vec4 fallback;  // unused for textures (they fall back to white)
};

enum class Program { Lit, Unlit, Water, Sky, Terrain, Particle, Ui, Count };

class ShaderLibrary {
public:
    // Compiles every program; throws std::runtime_error when one does not build.
    explicit ShaderLibrary(bool gles);

    ShaderProgram& Get(Program p) { return *programs_[static_cast<int>(p)]; }
    static Program ProgramFor(ShaderKind kind);
    static const std::vector<ShaderParameter>& Parameters(ShaderKind kind);

    // Sets the kind's parameters from `material`, else from `fallback`, else the
    // defaults; textures take units from `firstUnit` up.
    static void Bind(ShaderProgram& program, ShaderKind kind, const Material* material, GpuCache& cache,
                     const Material* fallback = nullptr, int firstUnit = 0);

private:
    std::unique_ptr<ShaderProgram> programs_[static_cast<int>(Program::Count)];
};

}  // namespace engine
