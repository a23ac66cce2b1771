#pragma once
// The size of the screen (window or offscreen surface) in pixels.
// The platform layer sets it on start-up and on every resize; headless runs
// keep the size given on the command line.

namespace engine {

class Screen {
public:
    static int Width();
    static int Height();
    static void SetSize(int width, int height);
};

}  // namespace engine
