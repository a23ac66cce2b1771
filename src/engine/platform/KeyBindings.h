#pragma once
// Which keys hold which touch button on a desktop. The engine keeps only the
// mechanism; the game hands over its table, read from a data file of button
// names and SDL key names (as SDL writes them: "Space", "Left Ctrl", "F3"):
//     {"Honk": ["H"], "Brake": ["Space", "Left Ctrl"]}

#include <SDL_keycode.h>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {

struct ButtonKeys {
    std::string button;
    std::vector<SDL_Keycode> keys;
};
using KeyBindings = std::vector<ButtonKeys>;

// Reads a bindings table; `file` names it in errors. Throws ResourceError naming
// the file and the entry for a wrong kind of value or a key SDL does not know.
KeyBindings ReadKeyBindings(const nlohmann::json& j, const std::string& file);
// Reads the table from a data file (a resource path). Throws ResourceError naming the file.
KeyBindings LoadKeyBindings(const std::string& resourcePath);

}  // namespace engine
