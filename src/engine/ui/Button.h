#pragma once
// A button: a tap calls the methods bound in the scene file, then the C++
// callbacks in onClick. Press() does the same from code or an input file.

#include "engine/ui/Control.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class Button : public Control, public PointerClickHandler {
public:
    WidgetEvent<> onClick;

    void OnPointerClick(PointerEvent& e) override;
    // Runs onClick when the button can be used; false (with a warning) when it cannot.
    bool Press();
};

}  // namespace engine::ui
