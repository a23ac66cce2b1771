#pragma once
// A scroll bar: a handle of `size` (fraction of the track) whose position is
// `value` 0..1, dragged along its track (the handle's parent). Pressing the
// track off the handle brings the handle's centre to the finger.

#include "engine/ui/Control.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class Scrollbar : public Control, public DragHandler, public LayoutController {
public:
    float value = 0.0f;
    float size = 0.2f;
    int numberOfSteps = 0;  // above 1: the value snaps to that many evenly spaced stops
    SlideDirection direction = SlideDirection::BottomToTop;
    Ref<RectTransform> handleRect;
    WidgetEvent<float> onValueChanged;

    void SetValue(float v);

    void OnPointerDown(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void ApplyLayout() override;

private:
    float Fit(float v) const;
    void SetFromCentre(float centre);
    RectTransform& Track();
    float grab_ = 0.0f;  // where on the handle the finger holds it, from the handle's centre
};

}  // namespace engine::ui
