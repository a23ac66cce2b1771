/*
 * Keeps the reasons for pausing as bits of one mask and sets the time scale from it: 0 while a bit
 * is set, 1 once the mask is empty. Hold, Release and ReleaseAll go through Set, which tells the
 * listeners. Open panels are listed beside the mask; OpenPausingPanel and ClosePausingPanel show
 * or hide the panel, then update both through the GamePause service if there is one.
 */
#include "core/GamePause.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"

#include <algorithm>

namespace core {
ENGINE_COMPONENT(GamePause, "GamePause") {
    c.Method("ReleaseAll", &GamePause::ReleaseAll);
}

std::string_view PauseReasonName(PauseReason reason) {
    switch (reason) {
        case PauseReason::Menu: return "menu";
        case PauseReason::Panel: return "panel";
        case PauseReason::Intro: return "intro";
        case PauseReason::Tutorial: return "tutorial";
        case PauseReason::Outcome: return "outcome";
        case PauseReason::Dialog: return "dialog";
        case PauseReason::Advert: return "advert";
    }
    return "?";
}

// A reason is one bit, not a count: held twice, it still takes a single Release.
void GamePause::Hold(PauseReason reason) { Set(held_ | Bit(reason)); }

void GamePause::Release(PauseReason reason) { Set(held_ & ~Bit(reason)); }

void GamePause::ReleaseAll() {
    panels_.clear();
    Set(0);
}

records::GameState GamePause::State() const {
    return held_ != 0 ? records::GameState::Pause : records::GameState::Play;
}

// Menu is 1 and Dialog is 32: with both held the mask is 33, and releasing Menu leaves 32, so only
// HeldChanged fires. held_ is stored before the callbacks, so a listener that reads State sees the
// new value.
void GamePause::Set(unsigned held) {
    const bool wasPaused = held_ != 0;
    held_ = held;
    const bool paused = held_ != 0;
    if (paused != wasPaused) {
        engine::Time::SetScale(paused ? 0.0f : 1.0f);
        PausedChanged.Invoke(paused);
    }
    HeldChanged.Invoke();
}

void GamePause::PanelOpened(engine::SceneObject& panel, PauseReason reason, std::function<void()> close) {
    panels_.push_back({engine::Ref<engine::SceneObject>(&panel), reason, std::move(close)});
    Hold(reason);
}

void GamePause::PanelClosed(engine::SceneObject& panel, PauseReason reason) {
    // The entry goes first, or the closing panel would count as still holding its own reason.
    std::erase_if(panels_, [&panel](const OpenPanel& p) { return p.panel.Get() == &panel; });
    // Another open panel may hold the same reason.
    const bool stillHeld = std::any_of(panels_.begin(), panels_.end(), [reason](const OpenPanel& p) { return p.reason == reason; });
    if (!stillHeld) Release(reason);
}

void GamePause::DropHiddenPanels() {
    std::erase_if(panels_, [](const OpenPanel& p) { return !p.panel || !p.panel->ActiveSelf(); });
}

bool GamePause::AnyPanelOpen() {
    DropHiddenPanels();
    return !panels_.empty();
}

std::vector<std::string> GamePause::OpenPanelNames() {
    DropHiddenPanels();
    std::vector<std::string> names;
    for (const OpenPanel& p : panels_) names.push_back(p.panel->name);
    return names;
}

bool GamePause::CloseTopPanel() {
    DropHiddenPanels();
    if (panels_.empty()) return false;
    // A copy, since closing can lead to PanelClosed, which erases the entry and would destroy the
    // close function while it runs.
    const OpenPanel top = panels_.back();
    if (top.close) {
        top.close();
    } else {
        ClosePausingPanel(*top.panel, top.reason);
    }
    return true;
}

void GamePause::OnDestroy() {
    // The next scene starts with time running, whatever this one held.
    if (held_ != 0) engine::Time::SetScale(1.0f);
    // Cleared directly, not through Set, so no listener is called during teardown.
    held_ = 0;
    panels_.clear();
}

bool GameIsRunning() {
    const GamePause* pause = services::Get<GamePause>();
    const bool held = pause != nullptr && pause->AnyHeld();
    return !held && engine::Time::Scale() > 0.0f;
}

bool OpenPausingPanel(engine::SceneObject& panel, PauseReason reason, std::function<void()> close) {
    if (!GameIsRunning()) return false;
    panel.SetActive(true);
    if (GamePause* pause = services::Get<GamePause>()) pause->PanelOpened(panel, reason, std::move(close));
    return true;
}

void ClosePausingPanel(engine::SceneObject& panel, PauseReason reason) {
    panel.SetActive(false);
    if (GamePause* pause = services::Get<GamePause>()) pause->PanelClosed(panel, reason);
}

}  // namespace core
