#include "core/GamePause.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace core {
namespace {
engine::Ref<GamePause>& Cached() {
    static engine::Ref<GamePause> instance;
    return instance;
}
}  // namespace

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
        case PauseReason::Sleep: return "sleep";
    }
    return "?";
}

GamePause* GamePause::Find() {
    engine::Ref<GamePause>& cached = Cached();
    if (!cached && engine::Engine::Exists()) cached.Reset(engine::Engine::Get().FindFirst<GamePause>(true));
    return cached.Get();
}

GamePause* GamePause::Instance() {
    if (GamePause* found = Find()) return found;
    // On the controller's object when there is one; a scene without a controller still pauses.
    engine::Engine& e = engine::Engine::Get();
    GameController* gc = e.FindFirst<GameController>(true);
    engine::SceneObject& holder = gc != nullptr ? gc->GetSceneObject() : *e.CreateObject("GamePause");
    GamePause* made = holder.AddComponent<GamePause>();
    Cached().Reset(made);
    return made;
}

void GamePause::Hold(PauseReason reason) { Set(held_ | Bit(reason)); }

void GamePause::Release(PauseReason reason) { Set(held_ & ~Bit(reason)); }

void GamePause::ReleaseAll() { Set(0); }

records::GameState GamePause::State() const {
    return held_ != 0 ? records::GameState::Pause : records::GameState::Play;
}

void GamePause::Set(unsigned held) {
    const bool wasPaused = held_ != 0;
    held_ = held;
    const bool paused = held_ != 0;
    if (paused == wasPaused) return;
    engine::Time::SetScale(paused ? 0.0f : 1.0f);
    PausedChanged.Invoke(paused);
}

void GamePause::OnDestroy() {
    // The next scene starts with time running, whatever this one held.
    if (held_ != 0) engine::Time::SetScale(1.0f);
    held_ = 0;
}

bool GameIsRunning() {
    const GamePause* pause = GamePause::Find();
    const bool held = pause != nullptr && pause->AnyHeld();
    return !held && engine::Time::Scale() > 0.0f;
}

bool OpenPausingPanel(engine::SceneObject& panel, PauseReason reason) {
    if (!GameIsRunning()) return false;
    panel.SetActive(true);
    GamePause::Instance()->Hold(reason);
    return true;
}

void ClosePausingPanel(engine::SceneObject& panel, PauseReason reason) {
    panel.SetActive(false);
    GamePause::Instance()->Release(reason);
}

}  // namespace core
