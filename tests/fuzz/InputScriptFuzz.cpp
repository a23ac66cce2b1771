// The input-file parser (--input): any text is either events or an InputScriptError
// naming its line; nothing else may come out of it, and no undefined behaviour.
#include "FuzzSupport.h"
#include "engine/app/InputScript.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::InputNames names = [] {
        engine::InputNames n;
        n.buttons = {"Jump", "Dive", "Fire", "Loot", "Inventory", "Craft", "Pause"};
        n.keys = {"w", "a", "space", "escape", "left ctrl", "f3"};
        return n;
    }();
    try {
        const std::vector<engine::ScriptEvent> events = engine::ParseInputScript(std::string(fuzzing::Bytes(data, size)), "fuzz.txt");
        long long frame = 0;
        for (const engine::ScriptEvent& e : events) {
            // What the run relies on: events in frame order, none before frame 0, each from
            // a line, the stick's axes within -1 and 1.
            if (e.frame < frame || e.line <= 0) std::abort();
            if (e.kind == engine::ScriptEvent::Kind::Joystick && !(e.x >= -1 && e.x <= 1 && e.y >= -1 && e.y <= 1)) {
                std::abort();
            }
            frame = e.frame;
        }
        engine::CheckInputNames(events, names, "fuzz.txt");
    } catch (const engine::InputScriptError&) {
    }
    return 0;
}
