/*
 * Holds the surface size and the requested size as file-level state; each getter falls back on its
 * own to the requested value while its set value is zero or negative.
 */
#include "engine/core/Screen.h"

namespace engine {
namespace {
int width = 0;
int height = 0;
int requestedWidth = 1280;
int requestedHeight = 720;
}  // namespace

int Screen::Width() { return width > 0 ? width : requestedWidth; }
int Screen::Height() { return height > 0 ? height : requestedHeight; }

void Screen::SetSize(int w, int h) {
    width = w;
    height = h;
}

void Screen::SetRequestedSize(int w, int h) {
    requestedWidth = w;
    requestedHeight = h;
}

}  // namespace engine
