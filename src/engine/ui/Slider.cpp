/*
 * Converts a pointer position to a value in the slider's range, and the value to anchors for the
 * fill and handle. Presses and drags share SetFromPointer, and SetValue updates the layout before
 * listeners hear of the change. ApplyLayout fits the value again, so one written directly to the
 * field is still drawn within the track.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_COMPONENT(Slider, "Slider") {
    Control::DescribeFields(c);
    c.Field("minValue", &Slider::minValue);
    c.Field("maxValue", &Slider::maxValue);
    c.Field("value", &Slider::value);
    c.Field("wholeNumbers", &Slider::wholeNumbers);
    c.Field("direction", &Slider::direction);
    c.Field("fillRect", &Slider::fillRect);
    c.Field("handleRect", &Slider::handleRect);
    c.Field("onValueChanged", &Slider::onValueChanged);
    c.Method("SetValue", &Slider::SetValue);
}

float Slider::Fit(float v) const {
    // The range may run backwards, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Fit(v);
    ApplyLayout();
}

void Slider::SetValue(float v) {
    const float old = value;
    SetValueWithoutNotify(v);
    // Comparing fitted values keeps a drag between two whole numbers from notifying.
    if (value != old) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // The signed difference also handles a backward range: from 10 to 0, a value of 8 gives -2 /
    // -10 = 0.2.
    return std::clamp((Fit(value) - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

RectTransform& Slider::Track() {
    if (handleRect) {
        if (RectTransform* p = handleRect->ParentRect()) return *p;
    }
    if (fillRect) {
        if (RectTransform* p = fillRect->ParentRect()) return *p;
    }
    return RectTransform::Require(GetSceneObject());
}

void Slider::SetFromPointer(glm::vec2 screen) {
    const float f = std::clamp(FractionAlong(Track(), screen, direction), 0.0f, 1.0f);
    SetValue(minValue + (maxValue - minValue) * f);
}

void Slider::OnPointerDown(PointerEvent& e) {
    Control::OnPointerDown(e);
    // Go on only if the base class took this pointer as the one pressing the control.
    if (PressedBy() != e.pointerId) return;
    e.useDragThreshold = false;
    SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEvent& e) {
    if (PressedBy() == e.pointerId && IsInteractable()) SetFromPointer(e.position);
}

void Slider::ApplyLayout() {
    const float n = NormalizedValue();
    if (fillRect) SpanAlong(*fillRect, direction, 0.0f, n);
    // Equal anchors give the handle no stretch along the track, so its length there is its
    // sizeDelta.
    if (handleRect) SpanAlong(*handleRect, direction, n, n);
}

}  // namespace engine::ui
