#pragma once
// The desktop pointer held inside the window for looking around: hidden, and
// reporting only how far it moves. The game says when it wants it held; the
// window layer holds it (a run without a window never does) and feeds the
// motion, which input files can feed too.

#include <glm/glm.hpp>

namespace engine {

class PointerLock {
public:
    static void Want(bool on);
    static bool Wanted();

    // Movement during the last frame in window points, x to the right and y upward.
    static glm::vec2 Motion();

    // --- feeding (window layer, input files) ---
    static void QueueMotion(glm::vec2 delta);
    // Called by the engine at the start of each frame: what was queued becomes this frame's motion.
    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
