/*
 * Keeps control hints and touch-only controls in step with the input device last used. The base
 * class asks for that device on enabling and each frame, and hands it to the subclass's Show,
 * remembering it only when Show reports success.
 */
#include "core/ControlHint.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace core {

ENGINE_COMPONENT(ControlHint, "ControlHint") {
    c.Field("touchText", &ControlHint::touchText);
    c.Field("keysText", &ControlHint::keysText);
}

ENGINE_COMPONENT(TouchOnly, "TouchOnly") {}

// Shown right away, so a screen never opens with the other device's look for a frame.
void FollowsInputDevice::OnEnable() {
    const engine::InputDevice device = engine::LastInputDevice::Get();
    // Forgetting the old device forces a fresh Show at each enabling. If that Show fails, shown_
    // stays empty, which equals no device, so OnFrame tries again each frame.
    shown_.reset();
    if (Show(device)) shown_ = device;
}

void FollowsInputDevice::OnFrame() {
    const engine::InputDevice device = engine::LastInputDevice::Get();
    if (shown_ != device && Show(device)) shown_ = device;
}

bool ControlHint::Show(engine::InputDevice device) {
    auto* text = GetSceneObject().GetComponentInChildren<engine::ui::Text>(true);
    if (text == nullptr) return false;
    text->text = device == engine::InputDevice::Keyboard ? keysText : touchText;
    return true;
}

bool TouchOnly::Show(engine::InputDevice device) {
    auto* canvas = GetSceneObject().GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) return false;
    canvas->SetEnabled(device == engine::InputDevice::Touch);
    return true;
}

}  // namespace core
