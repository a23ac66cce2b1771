#include "core/ControlHint.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace core {

ENGINE_COMPONENT(ControlHint, "ControlHint") {
    c.Field("touchText", &ControlHint::touchText);
    c.Field("keysText", &ControlHint::keysText);
}

// Shown right away, so a screen never opens with the other device's text for a frame.
void ControlHint::OnEnable() { Show(engine::LastInputDevice::Get()); }

void ControlHint::OnFrame() {
    const engine::InputDevice device = engine::LastInputDevice::Get();
    if (shown_ != device) Show(device);
}

void ControlHint::Show(engine::InputDevice device) {
    auto* text = GetSceneObject().GetComponentInChildren<engine::ui::Text>(true);
    if (text == nullptr) return;
    shown_ = device;
    text->text = device == engine::InputDevice::Keyboard ? keysText : touchText;
}

}  // namespace core
