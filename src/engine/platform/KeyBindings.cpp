/*
 * Turns a JSON object of button names and SDL key names into a KeyBindings table, checking each
 * value on the way. LoadKeyBindings fetches the JSON and hands it to ReadKeyBindings with the path
 * for error texts.
 */
#include "engine/platform/KeyBindings.h"

#include "engine/resources/Resources.h"

#include <SDL_keyboard.h>
#include <nlohmann/json.hpp>

namespace engine {

KeyBindings ReadKeyBindings(const nlohmann::json& j, const std::string& file) {
    if (!j.is_object()) throw ResourceError(file + ": expected an object of button names and key lists");
    KeyBindings out;
    // nlohmann's default object iterates in sorted key order, so Honk before Brake in the file
    // comes out as Brake, Honk.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string where = file + ": button '" + it.key() + "'";
        if (!it.value().is_array()) throw ResourceError(where + ": expected a list of key names");
        ButtonKeys b{it.key(), {}};
        for (const nlohmann::json& key : it.value()) {
            if (!key.is_string()) throw ResourceError(where + ": expected a list of key names");
            const std::string name = key.get<std::string>();
            const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
            if (code == SDLK_UNKNOWN) throw ResourceError(where + ": unknown key '" + name + "'");
            b.keys.push_back(code);
        }
        out.push_back(std::move(b));
    }
    return out;
}

KeyBindings LoadKeyBindings(const std::string& resourcePath) {
    return ReadKeyBindings(Resources::ReadJson(resourcePath), resourcePath);
}

}  // namespace engine
