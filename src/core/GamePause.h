#pragma once
// The one owner of pausing. Whatever stops play (the pause menu, a panel, the
// intro or tutorial, the lose or win screen, a dialog) holds a reason
// here; time runs only while no reason is held. Nothing else sets the time
// scale to pause, and the vitals' game state is read from here.

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "records/GameState.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The intro and the tutorial are reasons of their own: the tutorial opens as the intro closes.
// An advertisement holds play while it covers the screen.
enum class PauseReason : std::uint8_t { Menu, Panel, Intro, Tutorial, Outcome, Dialog, Advert };
std::string_view PauseReasonName(PauseReason reason);

class GamePause : public engine::Component {
public:
    // Told `true` when play stops and `false` when it runs again (not on every reason).
    engine::CallbackList<bool> PausedChanged;
    // Told after every change of the reasons held, after PausedChanged.
    engine::CallbackList<> HeldChanged;

    void Hold(PauseReason reason);
    void Release(PauseReason reason);
    // A scene change or a reload: whatever was held no longer is.
    void ReleaseAll();
    bool Holds(PauseReason reason) const { return (held_ & Bit(reason)) != 0; }
    // This reason and no other.
    bool HoldsOnly(PauseReason reason) const { return held_ == Bit(reason); }
    bool AnyHeld() const { return held_ != 0; }
    // Play, or Pause while any reason is held.
    records::GameState State() const;

    // The panels opened through OpenPausingPanel, newest last, so the back key
    // closes the one on top. `close` is the owner's own way of closing it.
    void PanelOpened(engine::SceneObject& panel, PauseReason reason, std::function<void()> close);
    void PanelClosed(engine::SceneObject& panel, PauseReason reason);
    // Closes the newest panel still shown; false when none is.
    bool CloseTopPanel();
    bool AnyPanelOpen();
    // The names of the panels open, newest last (for the run report).
    std::vector<std::string> OpenPanelNames();

    void OnDestroy() override;

private:
    struct OpenPanel {
        engine::Ref<engine::SceneObject> panel;
        PauseReason reason;
        std::function<void()> close;
    };
    static constexpr unsigned Bit(PauseReason r) { return 1u << static_cast<unsigned>(r); }
    void Set(unsigned held);
    // Forgets panels hidden by other means than ClosePausingPanel.
    void DropHiddenPanels();

    unsigned held_ = 0;
    std::vector<OpenPanel> panels_;
};

// Nothing holds play and time is moving (a scene may stop time for reasons of its own).
bool GameIsRunning();
// Shows `panel` and holds `reason`; false, with nothing changed, when the game is not running,
// so a panel never opens over the intro, the tutorial, the outcome screens or another panel.
// `close` is what the back key runs to close it (ClosePausingPanel when empty).
bool OpenPausingPanel(engine::SceneObject& panel, PauseReason reason = PauseReason::Panel,
                      std::function<void()> close = {});
// Hides `panel` and releases `reason`.
void ClosePausingPanel(engine::SceneObject& panel, PauseReason reason = PauseReason::Panel);

}  // namespace core
