#pragma once
// Component classes declare their authored fields and callable methods once;
// the scene loader reads fields from JSON through this table, messages and
// widget bindings call methods through it.
//
//     ENGINE_COMPONENT(Door, "Door") {
//         c.Field("speed", &Door::speed);
//         c.Method("Open", &Door::Open);
//     }

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

struct FieldInfo {
    std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
};

struct MethodInfo {
    std::function<void(Component&, const Value&)> call;
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::type_index type = typeid(void);
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::string baseName;  // a registered base class whose fields and methods are inherited

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

class ClassRegistry {
public:
    static ClassRegistry& Get();
    void Add(std::unique_ptr<ClassInfo> info);
    const ClassInfo* Find(std::string_view name) const;
    const ClassInfo* FindByType(std::type_index type) const;
    std::unique_ptr<Component> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> classes_;
    std::map<std::type_index, const ClassInfo*> byType_;
};

template <typename T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <typename F, typename C>
    ClassBuilder& Field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name].read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            FieldCodec<F>::Read(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx);
        };
        return *this;
    }
    // A number (or a vector of numbers) that must lie within `range`.
    template <typename F, typename C>
    ClassBuilder& Field(const std::string& name, F C::*member, FieldRange range) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name].read = [member, range](Component& c, const nlohmann::json& j, ReadContext& ctx) {
            ReadInRange(j, static_cast<C&>(static_cast<T&>(c)).*member, ctx, range);
        };
        return *this;
    }

    // A method taking nothing or one argument (bool, int, float, string, vec2, vec3, SceneObject*).
    template <typename C>
    ClassBuilder& Method(const std::string& name, void (C::*fn)()) {
        info_.methods[name].call = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    // A method that answers (whether it worked): a widget or a message drops the answer.
    template <typename C, typename R>
        requires(!std::is_void_v<R>)
    ClassBuilder& Method(const std::string& name, R (C::*fn)()) {
        info_.methods[name].call = [fn](Component& c, const Value&) { (void)(static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <typename C, typename A>
    ClassBuilder& Method(const std::string& name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods[name].call = [fn](Component& c, const Value& v) {
            (static_cast<T&>(c).*fn)(ValueAs<Arg>::Get(v));
        };
        return *this;
    }
    // Inherit the registered fields and methods of a base class.
    ClassBuilder& Base(std::string_view baseName) {
        info_.baseName = baseName;
        return *this;
    }

private:
    ClassInfo& info_;
};

template <typename T>
struct ClassRegistration {
    ClassRegistration(const char* name, void (*describe)(ClassBuilder<T>&)) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->create = [] { return std::make_unique<T>(); };
        info->type = typeid(T);
        ClassBuilder<T> b(*info);
        describe(b);
        ClassRegistry::Get().Add(std::move(info));
    }
};

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers component class `Type` under `Name`; the block that follows describes it.
#define ENGINE_COMPONENT(Type, Name)                                                        \
    static void ENGINE_CONCAT(DescribeClass_, __LINE__)(::engine::ClassBuilder<Type> & c); \
    static const ::engine::ClassRegistration<Type> ENGINE_CONCAT(classRegistration_, __LINE__)( \
        Name, &ENGINE_CONCAT(DescribeClass_, __LINE__));                                    \
    static void ENGINE_CONCAT(DescribeClass_, __LINE__)([[maybe_unused]] ::engine::ClassBuilder<Type> & c)

}  // namespace engine
