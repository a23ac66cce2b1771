#pragma once
// Timed input for repeatable runs, one event a line:
//   <frame> joystick <x> <y>
//   <frame> touch <down|move|up> <finger> <x> <y>
//   <frame> button <name>          (a tap: down that frame, up the next)
//   <frame> key <name>             (a tap)
//   <frame> press <object name>    (presses the UI button on that object)
//   <frame> mouse <dx> <dy>        (the held pointer moves, in window points, y upward)
// '#' starts a comment.

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ScriptEvent {
    enum class Kind { Joystick, Touch, Button, Key, Press, Mouse };
    long long frame = 0;
    Kind kind = Kind::Button;
    std::string name;     // button, key or object name; touch phase for Touch
    int finger = 0;
    float x = 0, y = 0;
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws InputScriptError naming the line.
std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName);

}  // namespace engine
