#pragma once
// Walks of a root canvas's widget tree in hierarchy (sibling) order: the layout
// pass that settles every rectangle top-down, and the list of graphics in
// drawing order with what their ancestors add (group alpha, hit blocking, clip).

#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

struct PlacedGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1.0f;          // product of the CanvasGroup alphas above
    bool blocksRaycasts = true;  // no CanvasGroup above lets hits through
    glm::ivec4 clip{0};          // x, y, w, h in pixels from RectMasks above; w == 0: none
    RectTransform::Rect rect;    // the graphic's rectangle in its local space
    glm::mat4 toWorld{1.0f};     // its local space to screen pixels
};

// Places the canvas on the screen, then syncs every active rectangle and runs
// the layout controllers, parents before children.
void LayOutCanvas(Canvas& root);
// The active, enabled graphics in drawing order (hidden branches left out).
std::vector<PlacedGraphic> CollectGraphics(Canvas& root);

}  // namespace engine::ui
