#pragma once
// Reading authored field values from scene JSON. Specialise FieldCodec<T> for
// a new field type; records describe their fields with DescribeRecord.

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class Component;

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
        if (!j.is_number()) ctx.Fail("expected a number");
        out = j.get<T>();
    }
};

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx) {
        if (j.is_boolean()) out = j.get<bool>();
        else if (j.is_number_integer()) out = j.get<int>() != 0;
        else ctx.Fail("expected true or false");
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx) {
        if (j.is_null()) out.clear();
        else if (j.is_string()) out = j.get<std::string>();
        else ctx.Fail("expected a text");
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<long long>());
            return;
        }
        if constexpr (EnumNames<E>::defined) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                for (const auto& [value, name] : EnumNames<E>::Get()) {
                    if (s == name) {
                        out = value;
                        return;
                    }
                }
                ctx.Fail("unknown value '" + s + "'");
            }
        }
        ctx.Fail("expected an enumeration value");
    }
};

template <glm::length_t N, typename F, glm::qualifier Q>
struct FieldCodec<glm::vec<N, F, Q>> {
    static void Read(const nlohmann::json& j, glm::vec<N, F, Q>& out, ReadContext& ctx) {
        if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (glm::length_t i = 0; i < N; ++i) {
            if (!j[i].is_number()) ctx.Fail("expected numbers");
            out[i] = j[i].get<F>();
        }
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
        if (j.is_null()) {
            out.clear();
            return;
        }
        if (!j.is_array()) ctx.Fail("expected an array");
        out.clear();
        out.resize(j.size());
        const std::string field = ctx.field;
        for (size_t i = 0; i < j.size(); ++i) {
            ctx.field = field + "[" + std::to_string(i) + "]";
            FieldCodec<T>::Read(j[i], out[i], ctx);
        }
        ctx.field = field;
    }
};

template <typename K, typename V>
struct FieldCodec<std::map<K, V>> {
    static void Read(const nlohmann::json& j, std::map<K, V>& out, ReadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected an object");
        out.clear();
        for (auto it = j.begin(); it != j.end(); ++it) {
            K key{};
            FieldCodec<K>::Read(nlohmann::json(it.key()), key, ctx);
            FieldCodec<V>::Read(it.value(), out[key], ctx);
        }
    }
};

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
    void Read(const nlohmann::json& j, T& out, ReadContext& ctx) const {
        if (!j.is_object()) ctx.Fail("expected an object");
        const std::string field = ctx.field;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto f = fields_.find(it.key());
            if (f == fields_.end()) ctx.Fail("unknown field '" + it.key() + "'");
            ctx.field = field + "." + it.key();
            f->second(out, it.value(), ctx);
        }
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
