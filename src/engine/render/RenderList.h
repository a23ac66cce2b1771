#pragma once
// The enabled, active components of one kind (cameras, lights, renderers) in
// the order they were switched on. Components join in OnEnable and leave in
// OnDisable, so the renderer never searches the scene.

#include <algorithm>
#include <vector>

namespace engine {

template <typename T>
class RenderList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) {
        if (std::find(Items().begin(), Items().end(), item) == Items().end()) Items().push_back(item);
    }
    static void Remove(T* item) { std::erase(Items(), item); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace engine
