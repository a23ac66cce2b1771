/*
 * Keeps SDL's relative mouse mode in step with what the game wants and sorts events by the control
 * that made them. Sync sets held_, which Take then reads to decide whether mouse motion and
 * presses are swallowed.
 */
#include "engine/platform/SdlPointerCapture.h"

#include "engine/input/InputDevice.h"
#include "engine/input/PointerLock.h"
#include "engine/log/Log.h"

namespace engine {

void SdlPointerCapture::Sync(SDL_Window* window) {
    const bool want = window != nullptr && PointerLock::Wanted();
    if (want == held_ || (want && failed_)) return;
    // A refused grab is not asked for again; a failed release leaves held_ true, so the next Sync
    // retries it.
    if (SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE) != 0) {
        if (want) {
            failed_ = true;
            Log::Info("The pointer cannot be held in this window: {0}", SDL_GetError());
        }
        return;
    }
    held_ = want;
}

bool SdlPointerCapture::Take(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: LastInputDevice::Note(InputDevice::Keyboard); return false;
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) LastInputDevice::Note(InputDevice::Touch);
            return false;
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches; these must not count as the mouse.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            LastInputDevice::Note(InputDevice::Keyboard);
            if (!held_) return false;
            // SDL's y grows downwards: a yrel of 3 is queued as -3.
            PointerLock::QueueMotion({static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            LastInputDevice::Note(InputDevice::Keyboard);
            // A hidden pointer presses nothing; a release still ends a drag begun before the grab.
            return held_;
        default: return false;
    }
}

}  // namespace engine
