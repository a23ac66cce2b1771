#pragma once
// An on-screen button for an Input button name (the game names its buttons):
// held while a finger is on it, so Input::ButtonDown reads true in the frame it
// was touched and Input::ButtonUp in the frame it was let go.

#include "engine/ui/Control.h"

#include <string>

namespace engine::ui {

class TouchButton : public Control {
public:
    std::string buttonName;  // "" presses nothing

    void OnPointerDown(PointerEvent& e) override;

protected:
    void OnReleased() override;

private:
    bool held_ = false;
};

}  // namespace engine::ui
