/*
 * Holds the frame size for the whole process; until a positive one is set, the application's
 * options answer instead.
 */
#include "engine/platform/Screen.h"

#include "engine/app/Application.h"

namespace engine {
namespace {
int width = 0;
int height = 0;
}  // namespace

int Screen::Width() { return width > 0 ? width : Application::Options().width; }
int Screen::Height() { return height > 0 ? height : Application::Options().height; }

void Screen::SetSize(int w, int h) {
    width = w;
    height = h;
}

}  // namespace engine
