#pragma once
// Reading authored field values from scene JSON. Specialise FieldCodec<T> for
// a new field type; records describe their fields with DescribeRecord.
//
// Only the declaration of the JSON type is seen here: every header of a
// component includes this one, and the whole JSON library in each of them
// made the build slow. The templates hand each look at the value to the few
// plain functions in FieldCodec.cpp.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Component;
struct Sprite;

// A scene file or template that cannot be loaded. The message names the file and the object.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// State of one load: where we are (for messages) and the references to resolve
// once every object exists.
struct ReadContext {
    std::string file;
    std::string objectPath;
    std::string field;
    std::vector<std::function<void()>> fixups;
    // Resolves "@path" references; set by the loader.
    std::function<SceneObject*(const std::string&)> resolve;

    [[noreturn]] void Fail(const std::string& what) const;
    SceneObject* ResolveObject(const nlohmann::json& j) const;
};

// The values an authored number may take, declared with its field
// (c.Field("radius", &Capsule::radius, engine::Above(0, 1000))); the checker refuses
// others with the field's name. A vector's range holds for each of its numbers.
struct FieldRange {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool aboveLow = false;  // low itself is out of range
};
// From low to high, both taken.
constexpr FieldRange Within(double low, double high) { return {low, high, false}; }
constexpr FieldRange AtLeast(double low, double high = std::numeric_limits<double>::infinity()) {
    return {low, high, false};
}
// Greater than low, up to high.
constexpr FieldRange Above(double low, double high = std::numeric_limits<double>::infinity()) {
    return {low, high, true};
}

// The looks at a JSON value that the codecs below need. Each fails through the
// context, with the message an author sees, when the value is of the wrong kind.
namespace field_json {
// Each fails with "out of range" for a number the field's type cannot hold.
double Number(const nlohmann::json& j, ReadContext& ctx, double largest);
long long Integer(const nlohmann::json& j, ReadContext& ctx, long long lowest, long long highest);  // cut to a whole one
unsigned long long Unsigned(const nlohmann::json& j, ReadContext& ctx, unsigned long long highest);
bool Bool(const nlohmann::json& j, ReadContext& ctx);                    // true, false, or a whole number
void Text(const nlohmann::json& j, std::string& out, ReadContext& ctx);  // null reads as ""
// An array of exactly `count` numbers.
// Each fails with "out of range" for a number the field's type cannot hold (`largest`).
void Numbers(const nlohmann::json& j, double* out, std::size_t count, ReadContext& ctx, double largest);
// Fails, naming the range, when `value` is outside it.
void CheckRange(double value, const FieldRange& range, ReadContext& ctx);
// The length of an array, 0 for null.
std::size_t ArraySize(const nlohmann::json& j, ReadContext& ctx);
const nlohmann::json& Element(const nlohmann::json& j, std::size_t index);
// Calls `each` with every member of an object, its key also as a JSON text.
using MemberFn = std::function<void(const std::string& key, const nlohmann::json& keyAsJson,
                                    const nlohmann::json& value)>;
void Members(const nlohmann::json& j, ReadContext& ctx, const MemberFn& each);

// An enumeration value: a whole number, or one of the names when there are any.
struct EnumName {
    long long value;
    std::string_view name;
};
long long Enum(const nlohmann::json& j, ReadContext& ctx, const std::vector<EnumName>& names, bool byName);
}  // namespace field_json

template <typename T, typename Enable = void>
struct FieldCodec;

// Names of an enumeration's values, for enums authored by name.
template <typename E>
struct EnumNames {
    static constexpr bool defined = false;
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) {
        using Limits = std::numeric_limits<T>;
        if constexpr (std::is_floating_point_v<T>) out = static_cast<T>(field_json::Number(j, ctx, Limits::max()));
        else if constexpr (std::is_signed_v<T>) out = static_cast<T>(field_json::Integer(j, ctx, Limits::lowest(), Limits::max()));
        else out = static_cast<T>(field_json::Unsigned(j, ctx, Limits::max()));
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) { out = field_json::Bool(j, ctx); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) { field_json::Text(j, out, ctx); }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        // The names are gathered once per enumeration.
        static const std::vector<field_json::EnumName> names = [] {
            std::vector<field_json::EnumName> all;
            if constexpr (EnumNames<E>::defined) {
                for (const auto& [value, name] : EnumNames<E>::Get()) {
                    all.push_back({static_cast<long long>(value), std::string_view(name)});
                }
            }
            return all;
        }();
        out = static_cast<E>(field_json::Enum(j, ctx, names, EnumNames<E>::defined));
    }
};

template <glm::length_t N, typename F, glm::qualifier Q>
struct FieldCodec<glm::vec<N, F, Q>> {
    static void Read(const nlohmann::json& j, glm::vec<N, F, Q>& out, ReadContext& ctx) {
        double values[N];
        field_json::Numbers(j, values, N, ctx, static_cast<double>(std::numeric_limits<F>::max()));
        for (glm::length_t i = 0; i < N; ++i) out[i] = static_cast<F>(values[i]);
    }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct FieldCodec<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx);
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
        const std::size_t n = field_json::ArraySize(j, ctx);
        out.clear();
        out.resize(n);
        const std::string field = ctx.field;
        for (std::size_t i = 0; i < n; ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(field_json::Element(j, i), out[i], ctx);
        }
        ctx.field = field;
    }
};

template <typename K, typename V>
struct FieldCodec<std::map<K, V>> {
    static void Read(const nlohmann::json& j, std::map<K, V>& out, ReadContext& ctx) {
        out.clear();
        field_json::Members(j, ctx, [&](const std::string&, const nlohmann::json& keyAsJson, const nlohmann::json& value) {
            K key{};
            FieldCodec<K>::Read(keyAsJson, key, ctx);
            FieldCodec<V>::Read(value, out[key], ctx);
        });
    }
};

// Sprites are authored as an image path; null means none.
template <>
struct FieldCodec<Sprite> {
    static void Read(const nlohmann::json& j, Sprite& out, ReadContext& ctx);
};

// Reads a field, then holds it to its declared range.
template <typename F>
void ReadInRange(const nlohmann::json& j, F& out, ReadContext& ctx, const FieldRange& range) {
    FieldCodec<F>::Read(j, out, ctx);
    if constexpr (std::is_arithmetic_v<F>) {
        field_json::CheckRange(static_cast<double>(out), range, ctx);
    } else if constexpr (requires { out.size(); out.begin(); }) {
        for (const auto& v : out) field_json::CheckRange(static_cast<double>(v), range, ctx);  // a list of numbers
    } else {
        static_assert(requires { out.length(); }, "a range is for a number, a vector or a list of numbers");
        for (decltype(out.length()) i = 0; i < out.length(); ++i) field_json::CheckRange(static_cast<double>(out[i]), range, ctx);
    }
}

// Records: plain structs that list their fields once.
//     static void DescribeRecord(engine::RecordBuilder<ItemStats>& r) { r.Field("type", &ItemStats::type); }
template <typename T>
class RecordBuilder {
public:
    template <typename F, typename C>
    RecordBuilder& Field(const std::string& name, F C::*member) {
        fields_[name] = [member](T& rec, const nlohmann::json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<C&>(rec).*member, ctx);
        };
        return *this;
    }
    template <typename F, typename C>
    RecordBuilder& Field(const std::string& name, F C::*member, FieldRange range) {
        fields_[name] = [member, range](T& rec, const nlohmann::json& j, ReadContext& ctx) {
            ReadInRange(j, static_cast<C&>(rec).*member, ctx, range);
        };
        return *this;
    }
    void Read(const nlohmann::json& j, T& out, ReadContext& ctx) const {
        const std::string field = ctx.field;
        field_json::Members(j, ctx, [&](const std::string& key, const nlohmann::json&, const nlohmann::json& value) {
            auto f = fields_.find(key);
            if (f == fields_.end()) ctx.Fail("unknown field '" + key + "'");
            ctx.field = field + "." + key;
            f->second(out, value, ctx);
        });
        ctx.field = field;
    }

private:
    std::map<std::string, std::function<void(T&, const nlohmann::json&, ReadContext&)>> fields_;
};

template <typename T>
concept DescribedRecord = requires(RecordBuilder<T>& b) { T::DescribeRecord(b); };

template <DescribedRecord T>
struct FieldCodec<T> {
    static const RecordBuilder<T>& Builder() {
        static const RecordBuilder<T> b = [] {
            RecordBuilder<T> r;
            T::DescribeRecord(r);
            return r;
        }();
        return b;
    }
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx) { Builder().Read(j, out, ctx); }
};

// References: "@path/to/object" names an object of the same scene or template;
// null leaves the reference empty. A component reference takes the first
// component of that class on the named object.
void ReadObjectRef(const nlohmann::json& j, Ref<SceneObject>& out, ReadContext& ctx);
void ReadTransformRef(const nlohmann::json& j, Ref<Transform>& out, ReadContext& ctx);
void ReadComponentRef(const nlohmann::json& j, ReadContext& ctx,
                      std::function<bool(SceneObject&)> assign);

template <>
struct FieldCodec<Ref<SceneObject>> {
    static void Read(const nlohmann::json& j, Ref<SceneObject>& out, ReadContext& ctx) {
        ReadObjectRef(j, out, ctx);
    }
};
template <>
struct FieldCodec<Ref<Transform>> {
    static void Read(const nlohmann::json& j, Ref<Transform>& out, ReadContext& ctx) {
        ReadTransformRef(j, out, ctx);
    }
};

template <typename T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
        out.Reset();
        Ref<T>* target = &out;
        ReadComponentRef(j, ctx, [target](SceneObject& o) {
            T* c = o.GetComponent<T>();
            target->Reset(c);
            return c != nullptr;
        });
    }
};

}  // namespace engine
