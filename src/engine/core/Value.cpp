/*
 * Converts the stored variant to the type a caller asks for, testing one alternative after
 * another. A kind with no sensible conversion yields false, zero, an empty string or null instead
 * of an error, so callers that must tell these apart have to check the kind first.
 */
#include "engine/core/Value.h"

#include <cstdlib>

namespace engine {

bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
    // Only these exact spellings count as true; "True", "yes" and "2" are false.
    if (auto* s = std::get_if<std::string>(&v)) return *s == "true" || *s == "1";
    if (auto* o = std::get_if<SceneObject*>(&v)) return *o != nullptr;
    return false;
}

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    // The cast drops the fraction towards zero, so 2.7 gives 2 and -2.7 gives -2.
    if (auto* f = std::get_if<float>(&v)) return static_cast<int>(*f);
    // Reads leading digits only: "12px" gives 12 and "abc" gives 0.
    if (auto* s = std::get_if<std::string>(&v)) return std::atoi(s->c_str());
    return 0;
}

float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&v)) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    // to_string writes six decimals, so 0.5 becomes "0.500000".
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    if (auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return {};
}

glm::vec2 Value::AsVec2() const {
    if (auto* x = std::get_if<glm::vec2>(&v)) return *x;
    // Drops z; AsVec3 fills it with 0 in the other direction.
    if (auto* x = std::get_if<glm::vec3>(&v)) return glm::vec2(*x);
    return glm::vec2(0.0f);
}

glm::vec3 Value::AsVec3() const {
    if (auto* x = std::get_if<glm::vec3>(&v)) return *x;
    if (auto* x = std::get_if<glm::vec2>(&v)) return glm::vec3(*x, 0.0f);
    return glm::vec3(0.0f);
}

SceneObject* Value::AsObject() const {
    if (auto* o = std::get_if<SceneObject*>(&v)) return *o;
    return nullptr;
}

}  // namespace engine
