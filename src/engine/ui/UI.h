#pragma once
// What game code asks of the user interface as a whole.

#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine::ui {

// The finger is down and went down on a widget (a raycast target), so touch
// controls of the 3D view can leave it alone.
bool IsPointerOverWidget(int fingerId);
// The pointer state of a finger that is down (press object, drag, hovered), or null.
const PointerEvent* CurrentPointer(int fingerId);

// Every widget under a screen point over all canvases, topmost first.
std::vector<RaycastResult> RaycastAll(glm::vec2 screenPosition);
inline std::vector<RaycastResult> RaycastAll(const PointerEvent& e) { return RaycastAll(e.position); }

// Lays out every canvas now, for code that reads positions in the same frame it changed them.
void LayOutNow();

// Presses the Button on the active object of that name, or taps another tappable
// widget there; false when there is none. Input files' "press" lines come here.
bool PressObject(const std::string& objectName);

}  // namespace engine::ui
