#pragma once
// A small argument value for messages and for methods bound to widgets.

#include <glm/glm.hpp>

#include <string>
#include <variant>

namespace engine {

class SceneObject;

struct Value {
    std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, SceneObject*> v;

    Value() = default;
    Value(bool b) : v(b) {}
    Value(int i) : v(i) {}
    Value(float f) : v(f) {}
    Value(double d) : v(static_cast<float>(d)) {}
    Value(const char* s) : v(std::string(s)) {}
    Value(std::string s) : v(std::move(s)) {}
    Value(glm::vec2 x) : v(x) {}
    Value(glm::vec3 x) : v(x) {}
    Value(SceneObject* o) : v(o) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(v); }
    // Conversions used when a bound method's parameter differs from the stored kind.
    bool AsBool() const;
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    glm::vec2 AsVec2() const;
    glm::vec3 AsVec3() const;
    SceneObject* AsObject() const;
};

// How a C++ parameter type is pulled out of a Value.
template <typename T> struct ValueAs;
template <> struct ValueAs<bool> { static bool Get(const Value& x) { return x.AsBool(); } };
template <> struct ValueAs<int> { static int Get(const Value& x) { return x.AsInt(); } };
template <> struct ValueAs<float> { static float Get(const Value& x) { return x.AsFloat(); } };
template <> struct ValueAs<std::string> { static std::string Get(const Value& x) { return x.AsString(); } };
template <> struct ValueAs<glm::vec2> { static glm::vec2 Get(const Value& x) { return x.AsVec2(); } };
template <> struct ValueAs<glm::vec3> { static glm::vec3 Get(const Value& x) { return x.AsVec3(); } };
template <> struct ValueAs<SceneObject*> { static SceneObject* Get(const Value& x) { return x.AsObject(); } };

}  // namespace engine
