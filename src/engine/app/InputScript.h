#pragma once
// Timed input for repeatable runs, one event a line:
//   <frame> joystick <x> <y>
//   <frame> touch <down|move|up> <finger> <x> <y>
//   <frame> button <name>          (a tap: down that frame, up the next)
//   <frame> key <name>             (a tap, as on the keyboard: with its bound button and axes)
//   <frame> press <object name>    (presses the UI button on that object)
//   <frame> mouse <dx> <dy>        (the held pointer moves, in window points, y upward)
// '#' starts a comment.

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

struct ScriptEvent {
    enum class Kind { Joystick, Touch, Button, Key, Press, Mouse, Click };
    long long frame = 0;
    Kind kind = Kind::Button;
    std::string name;     // button, key or object name; touch phase for Touch; down or up for Click
    int finger = 0;
    float x = 0, y = 0;
    int line = 0;         // where it stands in its file
};

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Input files are small; anything larger is not one (a device, a wrong path).
constexpr size_t kMaxInputScriptBytes = 4 * 1024 * 1024;

// Reads and parses an input file. Throws InputScriptError for a file that
// cannot be read, is a folder or is larger than kMaxInputScriptBytes.
std::vector<ScriptEvent> LoadInputScript(const std::string& path);
// Throws InputScriptError naming the line.
std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName);

// The names an input file may use: the buttons the bindings feed and the keys the keyboard names.
struct InputNames {
    std::set<std::string, std::less<>> buttons;
    std::set<std::string, std::less<>> keys;
};
// Throws InputScriptError naming the first line whose button or key is not known.
void CheckInputNames(const std::vector<ScriptEvent>& events, const InputNames& known, const std::string& fileName);

}  // namespace engine
