/*
 * Converts a screen point to a fraction along a track, and a span of fractions to anchors,
 * honouring reversed directions.
 */
#include "engine/ui/SlideDirection.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float FractionAlong(RectTransform& track, glm::vec2 screen, SlideDirection d) {
    const int axis = AxisOf(d);
    const RectTransform::Rect r = track.GetRect();
    if (r.size[axis] <= 0.0f) return 0.0f;
    const float f = (track.ScreenToLocal(screen)[axis] - r.min[axis]) / r.size[axis];
    return IsReversed(d) ? 1.0f - f : f;
}

void SpanAlong(RectTransform& rect, SlideDirection d, float from, float to) {
    const int axis = AxisOf(d);
    const int other = 1 - axis;
    // Mirroring also swaps the ends, keeping the lower anchor first: 0 to 0.3 becomes 0.7 to 1.
    if (IsReversed(d)) {
        const float a = 1.0f - to;
        to = 1.0f - from;
        from = a;
    }
    rect.anchorMin[axis] = from;
    rect.anchorMax[axis] = to;
    rect.anchorMin[other] = 0.0f;
    rect.anchorMax[other] = 1.0f;
}

}  // namespace engine::ui
