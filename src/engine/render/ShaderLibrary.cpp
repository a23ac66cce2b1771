/*
 * Compiles the renderer's programs up front and fills their uniforms from materials. The
 * constructor builds a program for each feature combination its kind allows and records the
 * allowed bits. For a draw, ProgramFor turns a material's kind into a program, FeaturesFor derives
 * feature bits from the material, and Get uses both to pick the compiled variant. Bind then walks
 * the kind's parameter table, so the names in the tables must match the uniforms in the shader
 * sources.
 */
#include "engine/render/ShaderLibrary.h"

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderSources.h"

#include <epoxy/gl.h>

namespace engine {
namespace {

using T = MaterialValue::Type;

// Each table gives a uniform's name, its type and the value used when no material supplies one. A
// Texture entry's vec4 is never read, since Bind puts the white texture there instead.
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
// The sky dome's materials; a game's sky component fills them every frame.
const std::vector<ShaderParameter> kAtmosphere = {
    {"_SunColor", T::Color, glm::vec4(1.0f)},
    {"_SunDirection", T::Vector, glm::vec4(0, -1, 0, 0)},  // the way the sunlight travels, dome space
    {"_OneOverGamma", T::Float, glm::vec4(0.45454544f)},
    {"_DayBrightness", T::Float, glm::vec4(10.0f)},
    {"_DayHaziness", T::Float, glm::vec4(0.5f)},
    {"_NightHaziness", T::Float, glm::vec4(0.5f)},
    {"_DayColor", T::Color, glm::vec4(0.0f)},
    {"_NightColor", T::Color, glm::vec4(0.0f)},
    {"_NightHazeColor", T::Color, glm::vec4(0.0f)},
    {"_BetaRayleigh", T::Vector, glm::vec4(5.8e-6f, 1.35e-5f, 3.31e-5f, 0.0f)},  // per metre
    {"_BetaRayleighTheta", T::Vector, glm::vec4(3.5e-7f, 8.1e-7f, 1.98e-6f, 0.0f)},
    {"_BetaMie", T::Vector, glm::vec4(2.6e-6f, 3.5e-6f, 5.6e-6f, 0.0f)},
    {"_BetaMieTheta", T::Vector, glm::vec4(6.0e-7f, 8.3e-7f, 1.4e-6f, 0.0f)},
    {"_HenyeyGreenstein", T::Vector, glm::vec4(0.6975f, 1.3025f, 1.1f, 0.0f)},  // 1 - g², 1 + g², 2g
};
const std::vector<ShaderParameter> kClouds = {
    {"_LightColor", T::Color, glm::vec4(1.0f)},
    {"_LightDirection", T::Vector, glm::vec4(0, -1, 0, 0)},
    {"_OneOverGamma", T::Float, glm::vec4(0.45454544f)},
    {"_CloudTone", T::Float, glm::vec4(1.5f)},
    {"_CloudDensity", T::Float, glm::vec4(1.0f)},  // 0: a clear sky
    {"_CloudSharpness", T::Float, glm::vec4(1.0f)},
    {"_CloudShading", T::Float, glm::vec4(0.5f)},
    {"_CloudSpeed1", T::Float, glm::vec4(0.5f)},
    {"_CloudSpeed2", T::Float, glm::vec4(1.0f)},
    {"_CloudScale1", T::Float, glm::vec4(3.0f)},
    {"_CloudScale2", T::Float, glm::vec4(7.0f)},
};
// A sun or moon disc, or with _Halo above 0 the glow round it, _Halo times its size;
// _Phase -1..1 darkens a moon (0 full).
const std::vector<ShaderParameter> kSkyBody = {
    {"_Color", T::Color, glm::vec4(1.0f)},
    {"_Phase", T::Float, glm::vec4(0.0f)},
    {"_Halo", T::Float, glm::vec4(0.0f)},
};

// The defines right after the version line, which must stay first.
std::string WithFeatures(const std::string& source, unsigned features) {
    std::string defines;
    if (features & kAlphaTest) defines += "#define ALPHA_TEST\n";
    if (features & kPointLights) defines += "#define POINT_LIGHTS\n";
    if (features & kUntextured) defines += "#define UNTEXTURED\n";
    // Just past the first newline, so the source has to open with its version line: a blank line
    // before it would put the defines ahead of #version, which GLSL rejects.
    const size_t line = source.find('\n') + 1;
    return source.substr(0, line) + defines + source.substr(line);
}

}  // namespace

ShaderLibrary::ShaderLibrary(bool gles) {
    auto make = [&](Program p, const char* name, const std::string& vs, const std::string& fs, unsigned variants) {
        // Get masks requests with these bits, so they must be the same ones the loop below builds
        // from.
        variants_[static_cast<int>(p)] = variants;
        for (unsigned f = 0; f < kFeatureCount; ++f) {
            // A combination with a bit outside the mask is skipped and its slot stays empty.
            // Unlit, for example, gets four programs: plain, alpha-tested, untextured, and both.
            if ((f & ~variants) != 0) continue;
            // Only the fragment source gets the defines; all variants of a program share one
            // vertex source.
            const std::string fragment = WithFeatures(fs, f);
            auto prog = std::make_unique<ShaderProgram>(name, vs.c_str(), fragment.c_str(), gles);
            // The same binding point in every program lets one uniform buffer serve them all.
            prog->BindBlock("Frame", 0);
            programs_[static_cast<int>(p)][f] = std::move(prog);
        }
    };
    make(Program::Lit, "lit", shaders::LitVertex(), shaders::LitFragment(), kAlphaTest | kPointLights | kUntextured);
    make(Program::Unlit, "unlit", shaders::LitVertex(), shaders::UnlitFragment(), kAlphaTest | kUntextured);
    make(Program::Water, "water", shaders::WaterVertex(), shaders::WaterFragment(), kPointLights);
    make(Program::Sky, "sky", shaders::SkyVertex(), shaders::SkyFragment(), 0);
    make(Program::Atmosphere, "atmosphere", shaders::AtmosphereVertex(), shaders::AtmosphereFragment(), 0);
    make(Program::Clouds, "clouds", shaders::CloudsVertex(), shaders::CloudsFragment(), 0);
    make(Program::SkyBody, "skybody", shaders::SkyBodyVertex(), shaders::SkyBodyFragment(), 0);
    make(Program::Terrain, "terrain", shaders::LitVertex(), shaders::TerrainFragment(), kPointLights);
    make(Program::Particle, "particle", shaders::ParticleVertex(), shaders::ParticleFragment(), 0);
    make(Program::Ui, "ui", shaders::UiVertex(), shaders::UiFragment(), 0);
    make(Program::Stretch, "stretch", shaders::StretchVertex(), shaders::UiFragment(), 0);
}

ShaderProgram& ShaderLibrary::Get(Program p, unsigned features) {
    // Bits the program has no variant for are dropped, so callers may pass them freely: Water
    // asked for kUntextured | kPointLights yields its kPointLights variant. Without the mask this
    // would dereference an empty slot.
    return *programs_[static_cast<int>(p)][features & variants_[static_cast<int>(p)]];
}

// Covers only what the material decides. kPointLights is never set here, because it depends on the
// lights reaching a draw.
unsigned ShaderLibrary::FeaturesFor(ShaderKind kind, const Material* material) {
    const bool surface = kind == ShaderKind::Lit || kind == ShaderKind::Unlit || kind == ShaderKind::Transparent;
    if (!surface) return 0u;
    unsigned features = 0;
    if (material != nullptr && material->GetFloat("_Cutoff") > 0.0f) features |= kAlphaTest;
    const Sprite* texture = material != nullptr ? material->GetTexture("_MainTex") : nullptr;
    // A missing material, a missing texture and a texture without an image all count as
    // untextured.
    if (texture == nullptr || !texture->image) features |= kUntextured;
    return features;
}

Program ShaderLibrary::ProgramFor(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        // Transparent surfaces use the lit program and, in Parameters, the lit table too.
        case ShaderKind::Transparent: return Program::Lit;
        case ShaderKind::Unlit: return Program::Unlit;
        case ShaderKind::Water: return Program::Water;
        case ShaderKind::Sky: return Program::Sky;
        case ShaderKind::Atmosphere: return Program::Atmosphere;
        case ShaderKind::Clouds: return Program::Clouds;
        case ShaderKind::SkyBody: return Program::SkyBody;
    }
    // Reached only by a value outside the cases above; Parameters falls back to the lit table in
    // the same way, so the two stay matched.
    return Program::Lit;
}

const std::vector<ShaderParameter>& ShaderLibrary::Parameters(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Lit:
        case ShaderKind::Transparent: return kLit;
        case ShaderKind::Unlit: return kUnlit;
        case ShaderKind::Water: return kWater;
        case ShaderKind::Sky: return kSky;
        case ShaderKind::Atmosphere: return kAtmosphere;
        case ShaderKind::Clouds: return kClouds;
        case ShaderKind::SkyBody: return kSkyBody;
    }
    return kLit;
}

// Writes every parameter of the kind on each call, so nothing from the previous material lingers
// in a shared program. Textures take consecutive units from firstUnit on, in table order; lower
// units are left for the caller.
void ShaderLibrary::Bind(ShaderProgram& program, ShaderKind kind, const Material* material, GpuCache& cache,
                         const Material* fallback, int firstUnit) {
    int unit = firstUnit;
    for (const ShaderParameter& p : Parameters(kind)) {
        const MaterialValue* v = material != nullptr ? material->Find(p.name) : nullptr;
        // The fallback is asked only when the material lacks the name. A material value of the
        // wrong type still hides it, and ends in the white texture or the table's default.
        if (v == nullptr && fallback != nullptr) v = fallback->Find(p.name);
        if (p.type == T::Texture) {
            const bool has = v != nullptr && v->type == T::Texture && v->texture.image;
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, has ? cache.Texture(v->texture.image) : cache.White());
            // A sampler uniform holds the unit's index, not the texture's GL name.
            program.Set(p.name, unit);
            ++unit;
            continue;
        }
        const glm::vec4 value = v != nullptr && v->type != T::Texture ? v->value : p.fallback;
        // Floats travel in x of the vec4; colours and vectors are sent whole.
        if (p.type == T::Float) program.Set(p.name, value.x);
        else program.Set(p.name, value);
    }
}

}  // namespace engine
