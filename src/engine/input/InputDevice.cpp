/*
 * Keeps one program-wide device value in a function-local static, so it starts at the platform
 * default on first use, whichever of the three calls comes first.
 */
#include "engine/input/InputDevice.h"

namespace engine {
namespace {
constexpr InputDevice PlatformDefault() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return InputDevice::Touch;
#else
    return InputDevice::Keyboard;
#endif
}

InputDevice& Current() {
    static InputDevice device = PlatformDefault();
    return device;
}
}  // namespace

InputDevice LastInputDevice::Get() { return Current(); }
void LastInputDevice::Note(InputDevice device) { Current() = device; }
void LastInputDevice::Reset() { Current() = PlatformDefault(); }

}  // namespace engine
