#pragma once
// A touch joystick: a finger pressed on its area pulls the knob toward it and
// sets two Input axes (default "Horizontal" and "Vertical") to the offset from
// the area's centre divided by `radius`, clamped to length 1. Lifting the
// finger recentres the knob and sets both axes to 0. While no finger holds it
// the axes are left alone, so other sources (input files, keys) can set them.

#include "engine/ui/Control.h"

#include <string>

namespace engine::ui {

class VirtualJoystick : public Control, public DragHandler {
public:
    Ref<RectTransform> knob;
    float radius = 0.0f;  // canvas units; 0: half the area's smaller side
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;

    glm::vec2 Value() const { return value_; }

protected:
    void OnReleased() override;

private:
    float Radius();
    void Follow(glm::vec2 screen);
    void Set(glm::vec2 v);

    glm::vec2 value_{0.0f};
    glm::vec2 knobRest_{0.0f};  // the knob's authored place, taken before it first moves
    bool restKnown_ = false;
};

}  // namespace engine::ui
