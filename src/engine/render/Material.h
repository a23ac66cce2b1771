#pragma once
// A material: which shader draws a surface ("lit", "unlit", "transparent",
// "water", "sky", or one of the sky dome's "atmosphere", "clouds" and "skybody")
// and its named parameters: colours, floats, vectors and
// textures. Parameters are set by name from code (SetColor("_Color", ...)) or
// authored in scene JSON:
//   "material": {"shader": "lit", "_Color": [1, 0.5, 0.2, 1], "_MainTex": "textures/Bark.png",
//                "_Glossiness": 0.3}
// or by resource path ("materials/Water" reads assets/materials/Water.json),
// in which case every user shares the one material.
// Names each shader reads are listed in ShaderLibrary.cpp; others are kept but unused.
// The renderer itself reads two floats: `_DoubleSided` (1: both faces drawn) and, on a
// transparent material, `_SeeThrough` (the share of its alpha kept where nearer surfaces hide it).

#include "engine/core/FieldCodec.h"
#include "engine/resources/Sprite.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ShaderKind { Lit, Unlit, Transparent, Water, Sky, Atmosphere, Clouds, SkyBody };

template <>
struct EnumNames<ShaderKind> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<ShaderKind, const char*>>& Get();
};
const char* ShaderKindName(ShaderKind kind);

struct MaterialValue {
    enum class Type { Float, Vector, Color, Texture };
    Type type = Type::Float;
    glm::vec4 value{0.0f};  // a float is value.x
    Sprite texture;
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit) : shader(kind) {}

    ShaderKind shader;
    std::string name;
    // Among see-through surfaces, a higher queue draws later (over a lower one), whatever
    // their distances; the same queue draws far to near. Not authored: set by code.
    int renderQueue = 0;

    void SetColor(const std::string& property, const glm::vec4& color);
    void SetFloat(const std::string& property, float value);
    void SetVector(const std::string& property, const glm::vec4& value);
    void SetTexture(const std::string& property, const Sprite& sprite);
    void SetTexture(const std::string& property, std::shared_ptr<const Image> image);
    // Reading a missing parameter gives the fallback.
    glm::vec4 GetColor(const std::string& property, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    float GetFloat(const std::string& property, float fallback = 0.0f) const;
    glm::vec4 GetVector(const std::string& property, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    const Sprite* GetTexture(const std::string& property) const;
    bool HasProperty(const std::string& property) const { return properties_.contains(property); }
    const MaterialValue* Find(const std::string& property) const;
    const std::map<std::string, MaterialValue>& Properties() const { return properties_; }

    // A separate copy (for one object's own changes to a shared material).
    MaterialPtr Clone() const { return std::make_shared<Material>(*this); }

    static MaterialPtr Create(ShaderKind kind) { return std::make_shared<Material>(kind); }
    // Shared by path; null with one logged error when it cannot be read.
    static MaterialPtr Load(const std::string& path);
    // Reads {"shader": ..., "<parameter>": value, ...}; throws std::runtime_error with the reason.
    static MaterialPtr FromJson(const nlohmann::json& j, const std::string& name);

private:
    std::map<std::string, MaterialValue> properties_;
};

template <>
struct FieldCodec<MaterialPtr> {
    static void Read(const nlohmann::json& j, MaterialPtr& out, ReadContext& ctx);
};

}  // namespace engine
