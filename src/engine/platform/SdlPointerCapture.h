#pragma once
// The window's side of the held pointer: SDL's relative mouse mode follows
// PointerLock::Wanted, and while the pointer is held its motion feeds
// PointerLock instead of becoming a drag of finger 0. It also notes which
// kind of control the player used last.

#include <SDL.h>

namespace engine {

class SdlPointerCapture {
public:
    // Grabs or lets go of the pointer as the game wants; once a frame, before the events.
    void Sync(SDL_Window* window);
    // True when the event was taken here and must not reach the desktop controls.
    bool Take(const SDL_Event& e);
    bool Held() const { return held_; }

private:
    bool held_ = false;
    bool failed_ = false;  // the video driver cannot hold the pointer: asked only once
};

}  // namespace engine
