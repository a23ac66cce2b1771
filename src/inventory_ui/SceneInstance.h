#pragma once
// The scene's first component of a class (hidden objects included), looked up
// on first use and again once the cached one is gone; none when there is none.

#include "engine/core/Engine.h"

namespace inventory_ui {

template <typename T>
T* SceneInstance(engine::Ref<T>& cached) {
    if (!cached) cached = engine::Engine::Get().FindFirst<T>(true);
    return cached.Get();
}

}  // namespace inventory_ui
