#pragma once
// Desktop controls for a touch game: the mouse is finger 0, real touches are
// fingers 1 and up, the keyboard drives the joystick axes and the touch buttons
// of the bindings it is given, and every key is also reported by its name.
// Map() is a pure translation of one SDL event into Input calls, given the
// state it keeps between events.

#include "engine/input/Input.h"
#include "engine/platform/KeyBindings.h"

#include <SDL.h>

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// One call to make on engine::Input (or, for Quit, on the loop).
struct InputCall {
    enum class Kind { Touch, Hover, Axis, Button, Key, Quit };
    Kind kind = Kind::Quit;
    std::string name;       // axis, button or key name
    float value = 0.0f;     // axis value
    bool down = false;      // button or key
    int finger = 0;         // touch
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};  // touch, hover
    bool off = false;          // hover: the mouse left the window or a button went down

    // "touch 0 began 10,20", "hover 10,20", "hover off", "axis Vertical 1", "button Brake down", "key w up", "quit".
    std::string ToString() const;
};

class DesktopInput {
public:
    explicit DesktopInput(KeyBindings bindings = {}) : bindings_(std::move(bindings)) {}

    // Size of the surface in pixels and how many pixels a window point is (high-density displays).
    struct Surface {
        int widthPixels = 1;
        int heightPixels = 1;
        float pixelsPerPoint = 1.0f;
    };

    std::vector<InputCall> Map(const SDL_Event& event, const Surface& surface);
    // A key going down or up, as the keyboard sends it: the key, the touch buttons bound
    // to it and the joystick axes (input files press keys through this).
    std::vector<InputCall> Key(SDL_Keycode key, bool down);
    // The touch buttons the keys are bound to, and every key name Map reports.
    static std::set<std::string> KeyNames();
    // Everything held is let go (the window lost focus).
    std::vector<InputCall> ReleaseAll();
    static void Apply(const std::vector<InputCall>& calls, Input& input);

private:
    void OnKey(SDL_Keycode key, bool down, std::vector<InputCall>& out);
    void EmitAxes(std::vector<InputCall>& out);
    int FreeFinger() const;

    KeyBindings bindings_;
    bool mouseDown_ = false;
    glm::vec2 lastMouse_{0.0f};
    std::set<SDL_Keycode> held_;
    std::map<std::string, bool> buttons_;  // last reported state of each touch button
    glm::vec2 axes_{0.0f};                 // last reported Horizontal, Vertical
    struct Finger {
        int id = 1;
        glm::vec2 last{0.0f};
    };
    std::map<SDL_FingerID, Finger> fingers_;
};

}  // namespace engine
