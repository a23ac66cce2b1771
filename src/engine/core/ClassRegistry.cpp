/*
 * Keeps one table of component classes, by name and by C++ type, and builds components from it.
 * The registrations declared with ENGINE_COMPONENT fill it through Add during static
 * initialisation. Create then makes a component and ties it to its entry, and field and method
 * lookups climb from a class to its base by name.
 */
#include "engine/core/ClassRegistry.h"

#include "engine/log/Log.h"

namespace engine {

const FieldInfo* ClassInfo::FindField(std::string_view n) const {
    if (auto it = fields.find(n); it != fields.end()) return &it->second;
    // The base is looked up at the time of the search, so it may be registered after the class
    // that names it.
    if (!baseName.empty()) {
        if (const ClassInfo* b = ClassRegistry::Get().Find(baseName)) return b->FindField(n);
    }
    return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
    if (auto it = methods.find(n); it != methods.end()) return &it->second;
    if (!baseName.empty()) {
        if (const ClassInfo* b = ClassRegistry::Get().Find(baseName)) return b->FindMethod(n);
    }
    return nullptr;
}

ClassRegistry& ClassRegistry::Get() {
    // Built on first use, so static registrations in other source files can call Add in whatever
    // order they run.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::Add(std::unique_ptr<ClassInfo> info) {
    if (classes_.count(info->name) != 0) {
        // Two classes under one name would make scene files ambiguous.
        std::fprintf(stderr, "component class '%s' registered twice\n", info->name.c_str());
        std::abort();
    }
    byType_[info->type] = info.get();
    std::string name = info->name;
    classes_[name] = std::move(info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) const {
    auto it = classes_.find(name);
    return it != classes_.end() ? it->second.get() : nullptr;
}

const ClassInfo* ClassRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

std::unique_ptr<Component> ClassRegistry::Create(std::string_view name) const {
    const ClassInfo* info = Find(name);
    if (info == nullptr) return nullptr;
    auto c = info->create();
    c->classInfo = info;
    return c;
}

std::vector<std::string> ClassRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, _] : classes_) out.push_back(n);
    return out;
}

}  // namespace engine
