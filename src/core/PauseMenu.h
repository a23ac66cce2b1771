#pragma once
// The back key (Escape on the desktop, the phone's back key, the "Pause"
// button) and the pause panel. Back closes whatever panel is open on top
// (the pause panel itself included); with none open it leaves the intro or
// the tutorial as their buttons would, and only over a running game does it
// pause and show `panel`. Over the outcome screens and sleep it does nothing.

#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"

namespace core {

class PauseMenu : public engine::Component {
public:
    // The phone's back key, as the platform names it.
    static constexpr const char* kBackKey = "ac back";

    engine::Ref<engine::SceneObject> panel;
    // Run each time the panel opens: what it shows is read then (the game is paused).
    engine::ui::WidgetEvent<> onShown;

    void Back();
    // Shows the pause panel over a running game, or hides it.
    void Toggle();
    bool IsShown() const { return panel && panel->ActiveSelf(); }

    void OnFrame() override;
};

}  // namespace core
