/*
 * Converts a finger's position into two axis values and a knob offset. Press and drag go through
 * Follow, release goes straight to Set, and Set updates the stored value, the axes and the knob
 * together.
 */
#include "engine/ui/VirtualJoystick.h"

#include "engine/input/Input.h"

#include <algorithm>

namespace engine::ui {

ENGINE_COMPONENT(VirtualJoystick, "VirtualJoystick") {
    Control::DescribeFields(c);
    c.Field("knob", &VirtualJoystick::knob);
    c.Field("radius", &VirtualJoystick::radius);
    c.Field("horizontalAxis", &VirtualJoystick::horizontalAxis);
    c.Field("verticalAxis", &VirtualJoystick::verticalAxis);
}

float VirtualJoystick::Radius() {
    if (radius > 0.0f) return radius;
    const glm::vec2 size = RectTransform::Require(GetSceneObject()).Size();
    // An area of 200 by 120 gives 60. The floor of 1 keeps the division in Follow away from zero.
    return std::max(std::min(size.x, size.y) * 0.5f, 1.0f);
}

void VirtualJoystick::Set(glm::vec2 v) {
    value_ = v;
    Input::Get().SetAxis(horizontalAxis, v.x);
    Input::Get().SetAxis(verticalAxis, v.y);
    if (!knob) return;
    // The rest place is read once, before the knob first moves. Read later, it could already
    // include an offset.
    if (!restKnown_) {
        knobRest_ = knob->anchoredPosition;
        restKnown_ = true;
    }
    knob->SetAnchoredPosition(knobRest_ + v * Radius());
}

void VirtualJoystick::Follow(glm::vec2 screen) {
    RectTransform& area = RectTransform::Require(GetSceneObject());
    glm::vec2 v = (area.ScreenToLocal(screen) - area.GetRect().Center()) / Radius();
    const float len = glm::length(v);
    // Only longer pulls are shortened: (3,4) becomes (0.6,0.8), while (0.3,0.4) stays, so a slight
    // pull gives a small value.
    if (len > 1.0f) v /= len;
    Set(v);
}

void VirtualJoystick::OnPointerDown(PointerEvent& e) {
    Control::OnPointerDown(e);
    if (PressedBy() != e.pointerId) return;
    e.useDragThreshold = false;  // the knob follows from the first pixel
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEvent& e) {
    if (PressedBy() == e.pointerId) Follow(e.position);
}

void VirtualJoystick::OnReleased() { Set(glm::vec2(0.0f)); }

}  // namespace engine::ui
