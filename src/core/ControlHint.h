#pragma once
// The HUD's answer to the kind of control in use, touch or a keyboard and mouse,
// switching as soon as the other kind is used:
// - ControlHint, a text that names the controls: `touchText` while the player
//   uses touch and `keysText` while they use a keyboard and mouse. On a HUD
//   button's label it names the button's key; on the tutorial it explains the
//   controls in use.
// - TouchOnly, on a touch control (a HUD button): drawn and touchable while the
//   player uses touch, hidden while they use a keyboard and mouse. The control
//   stays active, so its key and a press by its name still work. It switches the
//   Canvas on its own object (a canvas inside another hides its branch when off).

#include "engine/core/Component.h"
#include "engine/input/InputDevice.h"

#include <optional>
#include <string>

namespace core {

class FollowsInputDevice : public engine::Component {
public:
    void OnEnable() override;
    void OnFrame() override;

protected:
    // Told once on enabling and at every change of device; false when it could not show it yet.
    virtual bool Show(engine::InputDevice device) = 0;

private:
    std::optional<engine::InputDevice> shown_;
};

class ControlHint : public FollowsInputDevice {
public:
    std::string touchText;
    std::string keysText;

protected:
    bool Show(engine::InputDevice device) override;
};

class TouchOnly : public FollowsInputDevice {
protected:
    bool Show(engine::InputDevice device) override;
};

}  // namespace core
