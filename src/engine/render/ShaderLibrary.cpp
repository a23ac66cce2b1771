/*
 * Builds every shader variant up front, then picks one per draw and loads a material's values into
 * it. The constructor fills a table indexed by program and feature bits and records in variants_
 * which bits each program honours; Get masks its request with the same bits, so the two must stay
 * in step. ProgramFor and FeaturesFor turn a shader kind and material into the arguments for Get.
 * Bind then walks the kind's parameter table and sets uniforms on the program in use, so the
 * caller has to call Use on that program first.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

using T = MaterialValue::Type;

// The names serve both as material keys and as uniform names. A Float takes only x of its
// fallback, so _Glossiness defaults to 0.2.
const std::vector<ShaderParameter> kLit = {
    {"_Color", T::Color, glm::vec4(1.0f)},
    {"_MainTex", T::Texture, glm::vec4(1.0f)},
    {"_Tiling", T::Vector, glm::vec4(1, 1, 0, 0)},  // xy: repeats, zw: offset
    {"_Glossiness", T::Float, glm::vec4(0.2f)},
    {"_EmissionColor", T::Color, glm::vec4(0.0f)},
    {"_Cutoff", T::Float, glm::vec4(0.0f)},  // alpha below this is not drawn
};
const std::vector<ShaderParameter> kUnlit = {
    {"_Color", T::Color, glm::vec4(1.0f)},
    {"_MainTex", T::Texture, glm::vec4(1.0f)},
    {"_Tiling", T::Vector, glm::vec4(1, 1, 0, 0)},
    {"_Cutoff", T::Float, glm::vec4(0.0f)},
};
const std::vector<ShaderParameter> kWater = {
    {"_Color", T::Color, glm::vec4(0.05f, 0.30f, 0.38f, 0.8f)},
    {"_Glossiness", T::Float, glm::vec4(0.85f)},
    {"_WaveHeight", T::Float, glm::vec4(0.15f)},  // metres
    {"_WaveScale", T::Float, glm::vec4(0.25f)},   // swells per metre
    {"_WaveSpeed", T::Float, glm::vec4(1.0f)},
    {"_Ripple", T::Float, glm::vec4(0.15f)},      // slope of the small ripples
};
const std::vector<ShaderParameter> kSky = {
    {"_TopColor", T::Color, glm::vec4(0.25f, 0.45f, 0.85f, 1.0f)},
    {"_HorizonColor", T::Color, glm::vec4(0.70f, 0.80f, 0.92f, 1.0f)},
    {"_GroundColor", T::Color, glm::vec4(0.35f, 0.33f, 0.30f, 1.0f)},
    {"_Exposure", T::Float, glm::vec4(1.0f)},
    {"_SunSize", T::Float, glm::vec4(0.03f)},  // radians
};

// The defines right after the version line, which must stay first.
std::string WithFeatures(const std::string& source, unsigned features) {
    // For a source beginning "#version 300 es\n" the newline is at index 15, so line is 16 and the
    // defines start the second line.
    std::string defines;
    if (features & kAlphaTest) defines += "#define ALPHA_TEST\n";
    if (features & kPointLights) defines += "#define POINT_LIGHTS\n";
    if (features & kUntextured) defines += "#define UNTEXTURED\n";
    const size_t line = source.find('\n') + 1;
    return source.substr(0, line) + defines + source.substr(line);
}

}  // namespace

// If a program fails to build, the exception leaves the constructor and the unique_ptrs already
// filled release the earlier programs.
ShaderLibrary::ShaderLibrary(bool gles) {
    auto make = [&](Program p, const char* name, const std::string& vs, const std::string& fs, unsigned variants) {
        variants_[static_cast<int>(p)] = variants;
        for (unsigned f = 0; f < kFeatureCount; ++f) {
            // Skips combinations with a bit the program does not honour, leaving those slots null.
            // Unlit has mask 5, so f = 3 is skipped (3 & ~5 is 2) and only 0, 1, 4 and 5 are
            // built.
            if ((f & ~variants) != 0) continue;
            // Only the fragment source gets the defines; the vertex stage is the same in all
            // variants.
            const std::string fragment = WithFeatures(fs, f);
            auto prog = std::make_unique<ShaderProgram>(name, vs.c_str(), fragment.c_str(), gles);
            prog->BindBlock("Frame", 0);
            programs_[static_cast<int>(p)][f] = std::move(prog);
        }
    };
    make(Program::Lit, "lit", shaders::LitVertex(), shaders::LitFragment(), kAlphaTest | kPointLights | kUntextured);
    make(Program::Unlit, "unlit", shaders::LitVertex(), shaders::UnlitFragment(), kAlphaTest | kUntextured);
    make(Program::Water, "water", shaders::WaterVertex(), shaders::WaterFragment(), kPointLights);
    make(Program::Sky, "sky", shaders::SkyVertex(), shaders::SkyFragment(), 0);
    make(Program::Terrain, "terrain", shaders::LitVertex(), shaders::TerrainFragment(), kPointLights);
    make(Program::Particle, "particle", shaders::ParticleVertex(), shaders::ParticleFragment(), 0);
    make(Program::Ui, "ui", shaders::UiVertex(), shaders::UiFragment(), 0);
    make(Program::Stretch, "stretch", shaders::StretchVertex(), shaders::UiFragment(), 0);
}

// The masked index always names a built slot, since every subset of the mask was compiled: Unlit
// asked for 3 gives 3 & 5 = 1, the alpha-tested variant.
ShaderProgram& ShaderLibrary::Get(Program p, unsigned features) {
    return *programs_[static_cast<int>(p)][features & variants_[static_cast<int>(p)]];
}

// Never returns kPointLights, which depends on the draw and not on the material, so the caller has
// to add it. A null material gives kUntextured alone.
unsigned ShaderLibrary::FeaturesFor(ShaderKind kind, const Material* material) {
    const bool surface = kind == ShaderKind::Lit || kind == ShaderKind::Unlit || kind == ShaderKind::Transparent;
    if (!surface) return 0u;
    unsigned features = 0;
    if (material != nullptr && material->GetFloat("_Cutoff") > 0.0f) features |= kAlphaTest;
    const Sprite* texture = material != nullptr ? material->GetTexture("_MainTex") : nullptr;
    // A sprite without an image counts as no texture, matching the test in Bind that substitutes
    // white.
    if (texture == nullptr || !texture->image) features |= kUntextured;
    return features;
}

Program ShaderLibrary::ProgramFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        // Transparent shares both the program and the parameter table of Lit.
        case ShaderKind::Transparent: return Program::Lit;
        case ShaderKind::Unlit: return Program::Unlit;
        case ShaderKind::Water: return Program::Water;
        case ShaderKind::Sky: return Program::Sky;
    }
    return Program::Lit;
}

const std::vector<ShaderParameter>& ShaderLibrary::Parameters(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Transparent: return kLit;
        case ShaderKind::Unlit: return kUnlit;
        case ShaderKind::Water: return kWater;
        case ShaderKind::Sky: return kSky;
    }
    return kLit;
}

void ShaderLibrary::Bind(ShaderProgram& program, ShaderKind kind, const Material* material, GpuCache& cache,
                         const Material* fallback, int firstUnit) {
    int unit = firstUnit;
    for (const ShaderParameter& p : Parameters(kind)) {
        const MaterialValue* v = material != nullptr ? material->Find(p.name) : nullptr;
        // The fallback is consulted only when the material lacks the name; a value of the wrong
        // type in the material still hides it and ends in the default.
        if (v == nullptr && fallback != nullptr) v = fallback->Find(p.name);
        if (p.type == T::Texture) {
            const bool has = v != nullptr && v->type == T::Texture && v->texture.image;
            glActiveTexture(GL_TEXTURE0 + unit);
            // Something is bound even when there is no texture, so the sampler cannot pick up what
            // an earlier draw left on this unit.
            glBindTexture(GL_TEXTURE_2D, has ? cache.Texture(v->texture.image) : cache.White());
            program.Set(p.name, unit);
            ++unit;
            continue;
        }
        // Only textures are rejected here: a Color stored under a Float name passes, and its x is
        // used.
        const glm::vec4 value = v != nullptr && v->type != T::Texture ? v->value : p.fallback;
        if (p.type == T::Float) program.Set(p.name, value.x);
        else program.Set(p.name, value);
    }
}

}  // namespace engine
