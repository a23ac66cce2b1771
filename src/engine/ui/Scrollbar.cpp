/*
 * Turns a pointer's place on the track into a value from 0 to 1, and the value back into the
 * handle's anchors. A press stores where the handle is held and drags subtract that offset; both
 * end in SetValue, which snaps, lays out and then notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_COMPONENT(Scrollbar, "Scrollbar") {
    Control::DescribeFields(c);
    c.Field("value", &Scrollbar::value);
    c.Field("size", &Scrollbar::size);
    c.Field("numberOfSteps", &Scrollbar::numberOfSteps);
    c.Field("direction", &Scrollbar::direction);
    c.Field("handleRect", &Scrollbar::handleRect);
    c.Field("onValueChanged", &Scrollbar::onValueChanged);
    c.Method("SetValue", &Scrollbar::SetValue);
}

float Scrollbar::Fit(float v) const {
    v = std::clamp(v, 0.0f, 1.0f);
    // Five steps leave four gaps: 0.3 * 4 rounds to 1, giving 0.25.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) {
    const float old = value;
    value = Fit(v);
    ApplyLayout();
    if (value != old) onValueChanged.Invoke(value);
}

RectTransform& Scrollbar::Track() {
    if (handleRect) {
        if (RectTransform* p = handleRect->ParentRect()) return *p;
    }
    return RectTransform::Require(GetSceneObject());
}

void Scrollbar::SetFromCentre(float centre) {
    const float s = std::clamp(size, 0.0f, 1.0f);
    // The handle's start travels only 1 - size: with size 0.2, a centre at 0.7 gives 0.6 / 0.8 =
    // 0.75. A handle filling the track has no travel, and the division is avoided.
    SetValue(s < 1.0f ? (centre - s * 0.5f) / (1.0f - s) : 0.0f);
}

void Scrollbar::OnPointerDown(PointerEvent& e) {
    Control::OnPointerDown(e);
    if (PressedBy() != e.pointerId) return;
    e.useDragThreshold = false;
    const float f = FractionAlong(Track(), e.position, direction);
    const float s = std::clamp(size, 0.0f, 1.0f);
    const float start = Fit(value) * (1.0f - s);
    // Keeping the offset stops the handle from jumping when it is pressed off its centre.
    grab_ = (f >= start && f <= start + s) ? f - (start + s * 0.5f) : 0.0f;
    SetFromCentre(f - grab_);
}

void Scrollbar::OnDrag(PointerEvent& e) {
    if (PressedBy() == e.pointerId && IsInteractable()) SetFromCentre(FractionAlong(Track(), e.position, direction) - grab_);
}

void Scrollbar::ApplyLayout() {
    if (!handleRect) return;
    const float s = std::clamp(size, 0.0f, 1.0f);
    const float start = Fit(value) * (1.0f - s);
    SpanAlong(*handleRect, direction, start, start + s);
}

}  // namespace engine::ui
