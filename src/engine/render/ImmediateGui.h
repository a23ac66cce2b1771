#pragma once
// The immediate-mode GUI pass (Dear ImGui). Components add a callback that
// issues ImGui calls; every callback runs once a frame while a window or
// offscreen surface draws. A callback tied to a component runs only while the
// component is active and enabled, and is dropped when it is destroyed.

#include <functional>

namespace engine {

class Component;

class ImmediateGui {
public:
    using Callback = std::function<void()>;

    // Returns an id for Remove.
    static int Add(Component* owner, Callback callback);
    static int Add(Callback callback);
    static void Remove(int id);
    // Runs the callbacks (inside an ImGui frame; the front end calls this).
    static void DrawAll();
    static int Count();
};

}  // namespace engine
