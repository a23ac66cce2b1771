/*
 * Keeps a material's parameters in one map from name to typed value and builds materials from
 * JSON. FieldCodec::Read is the way in from scene data: a string goes through Load, which reads a
 * file once and hands the same material to everyone, while an inline object goes straight to
 * FromJson and belongs to its one reader. FromJson reports bad input by throwing; Load turns that
 * into a log line and a null, Read into a failure on its context. Load's cache is guarded by a
 * mutex, but the materials it hands out are not.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {


// Decides by name alone whether an array is a colour, ignoring case: "_TopColor" and "_Tint" are,
// "_Tiling" is not. FromJson needs this because a colour and a vector look the same in JSON. The
// unsigned char parameter matters: tolower on a negative char is undefined.
bool LooksLikeColor(const std::string& property) {
    std::string lower = property;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos ||
           lower.find("tint") != std::string::npos;
}

// Any extension at all keeps the path as it is, so "materials/Water" becomes
// "materials/Water.json" but "materials/Water.v2" is looked up unchanged.
std::string MaterialFile(const std::string& path) {
    return std::filesystem::path(path).has_extension() ? path : path + ".json";
}

}  // namespace

// The one table for both directions: FromJson searches it by name and ShaderKindName by kind. A
// new ShaderKind needs a row here, or it cannot be authored and prints as "?".
const std::vector<std::pair<ShaderKind, const char*>>& EnumNames<ShaderKind>::Get() {
    static const std::vector<std::pair<ShaderKind, const char*>> names = {{ShaderKind::Lit, "lit"},
                                                                          {ShaderKind::Unlit, "unlit"},
                                                                          {ShaderKind::Transparent, "transparent"},
                                                                          {ShaderKind::Water, "water"},
                                                                          {ShaderKind::Sky, "sky"},
                                                                          {ShaderKind::Atmosphere, "atmosphere"},
                                                                          {ShaderKind::Clouds, "clouds"},
                                                                          {ShaderKind::SkyBody, "skybody"}};
    return names;
}

const char* ShaderKindName(ShaderKind kind) {
    for (const auto& [k, n] : EnumNames<ShaderKind>::Get()) {
        if (k == kind) return n;
    }
    return "?";
}

// Each setter replaces the whole value, type included, so setting a float over a texture drops the
// texture.
void Material::SetColor(const std::string& p, const glm::vec4& c) {
    properties_[p] = MaterialValue{MaterialValue::Type::Color, c, {}};
}
void Material::SetFloat(const std::string& p, float v) {
    properties_[p] = MaterialValue{MaterialValue::Type::Float, glm::vec4(v, 0, 0, 0), {}};
}
void Material::SetVector(const std::string& p, const glm::vec4& v) {
    properties_[p] = MaterialValue{MaterialValue::Type::Vector, v, {}};
}
void Material::SetTexture(const std::string& p, const Sprite& sprite) {
    properties_[p] = MaterialValue{MaterialValue::Type::Texture, glm::vec4(0.0f), sprite};
}
void Material::SetTexture(const std::string& p, std::shared_ptr<const Image> image) {
    // The sprite is named after the material and the parameter together, so set the material's
    // name first.
    SetTexture(p, Sprite::FromImage(std::move(image), name + p));
}

// The pointer leads into the map: a later set of the same parameter changes what it points to, and
// it dies with the material.
const MaterialValue* Material::Find(const std::string& p) const {
    auto it = properties_.find(p);
    return it != properties_.end() ? &it->second : nullptr;
}

// Any type but a texture will do, so a float of 0.3 reads as (0.3, 0, 0, 0). A texture under this
// name gives the fallback, as a missing parameter does.
glm::vec4 Material::GetColor(const std::string& p, const glm::vec4& fallback) const {
    const MaterialValue* v = Find(p);
    return v != nullptr && v->type != MaterialValue::Type::Texture ? v->value : fallback;
}
float Material::GetFloat(const std::string& p, float fallback) const {
    const MaterialValue* v = Find(p);
    return v != nullptr && v->type != MaterialValue::Type::Texture ? v->value.x : fallback;
}
glm::vec4 Material::GetVector(const std::string& p, const glm::vec4& fallback) const {
    return GetColor(p, fallback);
}
const Sprite* Material::GetTexture(const std::string& p) const {
    const MaterialValue* v = Find(p);
    return v != nullptr && v->type == MaterialValue::Type::Texture ? &v->texture : nullptr;
}

// Each key is tried in turn as the shader, the name, a number, an array of numbers and an image
// path; the first bad one throws, so no half-read material gets out. Without a "shader" key the
// material stays lit.
MaterialPtr Material::FromJson(const nlohmann::json& j, const std::string& materialName) {
    if (!j.is_object()) throw std::runtime_error("a material must be a JSON object");
    auto m = std::make_shared<Material>();
    m->name = materialName;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "shader") {
            const std::string kind = v.is_string() ? v.get<std::string>() : "";
            const auto& names = EnumNames<ShaderKind>::Get();
            const auto found = std::find_if(names.begin(), names.end(), [&](const auto& e) { return kind == e.second; });
            if (found == names.end()) {
                throw std::runtime_error("unknown shader '" + kind + "' (lit, unlit, transparent, water, sky, atmosphere, clouds or skybody)");
            }
            m->shader = found->first;
        } else if (key == "name") {
            if (v.is_string()) m->name = v.get<std::string>();
        } else if (v.is_number()) {
            m->SetFloat(key, v.get<float>());
        } else if (v.is_array() && v.size() >= 2 && v.size() <= 4 &&
                   std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return x.is_number(); })) {
            const bool color = LooksLikeColor(key);
            // Components the array leaves out keep these defaults: "_Color": [1, 0.5, 0.2] becomes
            // (1, 0.5, 0.2, 1), opaque, while "_Tiling": [4, 2] becomes (4, 2, 0, 0).
            glm::vec4 value(0.0f, 0.0f, 0.0f, color ? 1.0f : 0.0f);
            for (size_t i = 0; i < v.size(); ++i) value[static_cast<int>(i)] = v[i].get<float>();
            if (color) m->SetColor(key, value);
            else m->SetVector(key, value);
        } else if (v.is_string()) {
            const std::string path = v.get<std::string>();
            if (!Resources::Exists(path)) throw std::runtime_error("no image '" + path + "' for " + key);
            Sprite sprite = Sprite::Load(path);
            if (!sprite) throw std::runtime_error("image '" + path + "' for " + key + " cannot be read");
            m->SetTexture(key, sprite);
        } else {
            throw std::runtime_error("parameter '" + key + "' must be a number, 2 to 4 numbers or an image path");
        }
    }
    return m;
}

MaterialPtr Material::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, MaterialPtr> cache;
    // Held while the file is read too, so two threads asking for one path cannot build two
    // materials.
    std::lock_guard lock(mutex);
    const std::string file = MaterialFile(path);
    // Keyed by the full path of the completed file name: "materials/Water" and
    // "materials/Water.json" share one entry, which bears the name it was first asked for by.
    const std::string key = Resources::FullPath(file);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MaterialPtr m;
    if (auto j = Resources::LoadJson(file)) {
        try {
            m = FromJson(*j, path);
        } catch (const std::exception& e) {
            Log::Error("Material '{0}': {1}", path, e.what());
        }
    }
    // A failure is cached as null as well, so the error is logged once and the file is not tried
    // again while the program runs.
    cache[key] = m;
    return m;
}

void FieldCodec<MaterialPtr>::Read(const nlohmann::json& j, MaterialPtr& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_string()) {
        const std::string path = j.get<std::string>();
        if (!Resources::Exists(MaterialFile(path))) ctx.Fail("no material '" + path + "'");
        out = Material::Load(path);
        if (!out) ctx.Fail("material '" + path + "' cannot be read");
        return;
    }
    try {
        // An inline material is built anew at each read and named after the object's path, so
        // changing it touches no other object.
        out = Material::FromJson(j, ctx.objectPath);
    } catch (const std::exception& e) {
        ctx.Fail(e.what());
    }
}

}  // namespace engine
