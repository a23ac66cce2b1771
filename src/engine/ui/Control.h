#pragma once
// Base of the widgets a player operates (Button, Slider, Scrollbar, TouchButton,
// VirtualJoystick): whether it can be used now, which finger holds it, and
// the tint its graphic shows (normal, pressed, not interactable).

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Control : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // none: the graphic on this object
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnCreate() override;
    void OnDisable() override;
    void OnLateFrame() override { UpdateTint(); }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;

    // Its own switch and every CanvasGroup above it allow use.
    bool IsInteractable() const;
    bool IsPressed() const { return pressedBy_ >= 0; }
    int PressedBy() const { return pressedBy_; }  // finger id, -1 when not pressed

    template <typename T>
    static void DescribeFields(ClassBuilder<T>& c) {
        c.Field("interactable", &Control::interactable);
        c.Field("targetGraphic", &Control::targetGraphic);
        c.Field("normalColor", &Control::normalColor);
        c.Field("pressedColor", &Control::pressedColor);
        c.Field("disabledColor", &Control::disabledColor);
    }

protected:
    // Called when the holding finger lifts or the control is switched off while held.
    virtual void OnReleased() {}
    void UpdateTint();

private:
    int pressedBy_ = -1;
};

}  // namespace engine::ui
