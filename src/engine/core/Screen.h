#pragma once
// Size of the drawing surface in pixels. The front end sets it when it opens
// and when the window changes size; without one it is the run's requested size.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static float Aspect() { return Height() > 0 ? static_cast<float>(Width()) / Height() : 1.0f; }
    // Called by the front end; 0 × 0 returns to the requested size.
    static void SetSize(int width, int height);
    // The size a run asks for (its window or offscreen size); 1280 × 720 until one does.
    static void SetRequestedSize(int width, int height);
};

}  // namespace engine
