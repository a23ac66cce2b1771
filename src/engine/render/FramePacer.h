#pragma once
// Keeps the driver at most a few frames behind the game. Waiting for each frame
// to finish (glFinish) stops the game thread and the rasterizer from working at
// the same time; not waiting at all lets a loop nobody paces (offscreen, no
// vsync) queue frames until memory runs out. A fence a frame marks where each
// frame ends, and the pacer waits only for the one `framesInFlight` frames back.

#include <deque>

namespace engine {

class FramePacer {
public:
    static constexpr int kDefaultFramesInFlight = 2;

    explicit FramePacer(int framesInFlight = kDefaultFramesInFlight) : framesInFlight_(framesInFlight) {}
    ~FramePacer();
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;

    // 0 waits for every frame to finish before the next one starts.
    void SetFramesInFlight(int frames);
    int FramesInFlight() const { return framesInFlight_; }
    // Call after the last drawing command of a frame (needs the frame's GL context).
    void EndFrame();
    // Frames handed to the driver and not yet known to be finished.
    int Queued() const { return static_cast<int>(fences_.size()); }

private:
    void WaitOldest();

    int framesInFlight_;
    std::deque<void*> fences_;  // GLsync
};

}  // namespace engine
