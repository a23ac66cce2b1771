#pragma once
// A slider: a value between minValue and maxValue set by pressing or dragging
// along its track (the handle's parent, else the fill's parent, else itself).
// The fill spans from the start to the value, the handle sits at the value.
// Code may write `value` directly (no notification) or call SetValue.

#include "engine/ui/Control.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class Slider : public Control, public DragHandler, public LayoutController {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    SlideDirection direction = SlideDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    WidgetEvent<float> onValueChanged;  // bindings without an "arg" get the new value

    // Clamps (and rounds for whole numbers); notifies when the value changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void ApplyLayout() override;

private:
    float Fit(float v) const;
    void SetFromPointer(glm::vec2 screen);
    RectTransform& Track();
};

}  // namespace engine::ui
