#pragma once
// The scene's single instance of a component class: cached, looked up on first
// use (again once the cached one is gone), and made on a new object of the
// given name when the scene has none.

#include "engine/core/Engine.h"

namespace records {

template <typename T>
T* FindOrCreateInstance(engine::Ref<T>& cached, const char* objectName) {
    if (!cached) {
        engine::Engine& e = engine::Engine::Get();
        T* found = e.FindFirst<T>();
        if (found == nullptr) found = e.CreateObject(objectName)->AddComponent<T>();
        cached.Reset(found);
    }
    return cached.Get();
}

}  // namespace records
