#pragma once
// The immediate-mode GUI pass (Dear ImGui). Components add a callback that
// issues ImGui calls; every callback runs once a frame while a window or
// offscreen surface draws. A callback tied to a component runs only while the
// component is active and enabled, and is dropped when it is destroyed.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;

class ImmediateGui {
public:
    using Callback = std::function<void()>;

    // Returns an id for Remove.
    static int Add(Component* owner, Callback callback);
    static int Add(Callback callback);
    // A window that covers the screen: while one draws, touches do not reach the game.
    static int AddModal(Component* owner, Callback callback);
    static void Remove(int id);
    // A live hook of an active component that covers the screen.
    static bool ModalOpen();

    // A named control of a window (a button): what a click runs, also reachable by
    // its name, so an input file can press it in a run that draws nothing. Returns
    // an id for RemoveControl; the control goes with its owner (none: until removed).
    static int AddControl(Component* owner, std::string name, Callback press);
    static void RemoveControl(int id);
    // Runs the named control of an active owner; false when there is none.
    static bool Press(std::string_view name);
    // Runs the callbacks (inside an ImGui frame; the front end calls this).
    static void DrawAll();
    static int Count();
};

}  // namespace engine
