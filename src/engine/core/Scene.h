#pragma once
// A loaded scene: a name, its place in the build list and its root objects in order.

#include "engine/core/OrderedList.h"

#include <string>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string sceneName, int index, bool createdAtRunTime)
        : name(std::move(sceneName)), buildIndex(index), runtime(createdAtRunTime) {}

    const std::string name;
    const int buildIndex;
    const bool runtime;  // created by CreateScene rather than loaded from a file

    const OrderedList<SceneObject>& Roots() const { return roots_; }

private:
    OrderedList<SceneObject> roots_;
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
};

}  // namespace engine
