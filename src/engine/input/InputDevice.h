#pragma once
// Which kind of control the player used last, touch or keyboard and mouse,
// so the game can show the hints for it. Desktop builds start on the
// keyboard and phone builds on touch; the window layer and input files
// note every change.

#include <cstdint>

namespace engine {

enum class InputDevice : std::uint8_t { Touch, Keyboard };

class LastInputDevice {
public:
    static InputDevice Get();
    static void Note(InputDevice device);
    // Back to the platform's own default.
    static void Reset();
};

}  // namespace engine
