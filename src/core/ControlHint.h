#pragma once
// A text that names the controls: it shows `touchText` while the player uses
// touch and `keysText` while they use a keyboard and mouse, switching as soon
// as the other kind is used. On a HUD button's label it names the button's
// key; on the tutorial it explains the controls in use.

#include "engine/core/Component.h"
#include "engine/input/InputDevice.h"

#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace core {

class ControlHint : public engine::Component {
public:
    std::string touchText;
    std::string keysText;

    void OnEnable() override;
    void OnFrame() override;

private:
    void Show(engine::InputDevice device);

    std::optional<engine::InputDevice> shown_;
};

}  // namespace core
