#pragma once
// The scene's single instance of a component class: cached, looked up on first
// use (again once the cached one is gone), and, where asked, added to a holder
// object when the scene has none.

#include "engine/core/Engine.h"

namespace records {

// Hidden objects included; none when the scene has none.
template <typename T>
T* FindInstance(engine::Ref<T>& cached) {
    if (!cached) cached.Reset(engine::Engine::Get().FindFirst<T>(true));
    return cached.Get();
}

// `holder()` gives the object a missing instance is added to.
template <typename T, typename Holder>
T* FindOrCreateInstance(engine::Ref<T>& cached, bool includeInactive, Holder&& holder) {
    if (!cached) {
        T* found = engine::Engine::Get().FindFirst<T>(includeInactive);
        if (found == nullptr) found = static_cast<engine::SceneObject&>(holder()).template AddComponent<T>();
        cached.Reset(found);
    }
    return cached.Get();
}

// Looks among active objects only; a missing instance gets a new object of its own.
template <typename T>
T* FindOrCreateInstance(engine::Ref<T>& cached, const char* objectName) {
    return FindOrCreateInstance(cached, false,
                                [objectName]() -> engine::SceneObject& { return *engine::Engine::Get().CreateObject(objectName); });
}

}  // namespace records
