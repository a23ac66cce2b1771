#include "engine/core/Screen.h"

namespace engine {
namespace {
int width = 1280;
int height = 720;
}  // namespace

int Screen::Width() { return width; }
int Screen::Height() { return height; }
void Screen::SetSize(int w, int h) {
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

}  // namespace engine
