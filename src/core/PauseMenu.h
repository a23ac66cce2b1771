#pragma once
// The pause key (Escape on the desktop, the "Pause" button) and its panel:
// pauses a running game and shows `panel`; pressing it again, or the panel's
// resume button, hides the panel and lets the game run on. It leaves the game
// alone while another panel has paused it (the tutorial, the lose screen).

#include "engine/core/Component.h"

namespace core {

class PauseMenu : public engine::Component {
public:
    engine::Ref<engine::SceneObject> panel;

    void Toggle();
    bool IsShown() const { return panel && panel->ActiveSelf(); }

    void OnFrame() override;
};

}  // namespace core
