/*
 * Tracks which pointer holds a control and tints its graphic to match. A press is taken by one
 * pointer and ends when that pointer lifts or the control is disabled.
 */
#include "engine/ui/Control.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Control::OnCreate() {
    RectTransform::Require(GetSceneObject());
    if (!targetGraphic) targetGraphic.Reset(GetComponent<Graphic>());
}

bool Control::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        for (const CanvasGroup* g : t->GetSceneObject().GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->interactable) return false;
        }
    }
    return true;
}

void Control::OnPointerDown(PointerEvent& e) {
    // A second finger cannot take over a control that is already held.
    if (!IsInteractable() || IsPressed()) return;
    pressedBy_ = e.pointerId;
    UpdateTint();
}

void Control::OnPointerUp(PointerEvent& e) {
    if (e.pointerId != pressedBy_) return;
    pressedBy_ = -1;
    OnReleased();
    UpdateTint();
}

void Control::OnDisable() {
    if (IsPressed()) {
        // Cleared before OnReleased, so overrides already see IsPressed() as false.
        pressedBy_ = -1;
        OnReleased();
    }
    UpdateTint();
}

void Control::UpdateTint() {
    if (Graphic* g = targetGraphic.Get()) {
        // Not interactable wins over pressed, even while a finger still holds the control.
        g->tint = !IsInteractable() ? disabledColor : IsPressed() ? pressedColor : normalColor;
    }
}

}  // namespace engine::ui
