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

enum class Program { Lit, Unlit, Water, Sky, Atmosphere, Clouds, SkyBody, Terrain, Particle, Ui, Stretch, Count };

// Variants of a program, compiled in only where a draw needs them: a fragment
// program that can discard loses early depth rejection, and lights cost every fragment.
enum ProgramFeature : unsigned {
    kAlphaTest = 1,    // lit and unlit: fragments below _Cutoff are discarded
    kPointLights = 2,  // lit, terrain and water: up to kMaxPointLights lights
    kUntextured = 4,   // lit and unlit: no _MainTex, so no texture read (colour only)
    kFeatureCount = 8,
};

class ShaderLibrary {
public:
    // Compiles every program; throws std::runtime_error when one does not build.
    explicit ShaderLibrary(bool gles);

    // The variant with these features; features the program has no variant for are left out.
    ShaderProgram& Get(Program p, unsigned features = 0);
    static Program ProgramFor(ShaderKind kind);
    // What a material of this kind needs: alpha testing when it has a _Cutoff above 0,
    // no texture read when it has no _MainTex.
    static unsigned FeaturesFor(ShaderKind kind, const Material* material);
    static const std::vector<ShaderParameter>& Parameters(ShaderKind kind);

    // Sets the kind's parameters from `material`, else from `fallback`, else the
    // defaults; textures take units from `firstUnit` up.
    static void Bind(ShaderProgram& program, ShaderKind kind, const Material* material, GpuCache& cache,
                     const Material* fallback = nullptr, int firstUnit = 0);

private:
    std::unique_ptr<ShaderProgram> programs_[static_cast<int>(Program::Count)][kFeatureCount];
    unsigned variants_[static_cast<int>(Program::Count)] = {};
};

}  // namespace engine
