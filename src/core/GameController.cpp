/*
 * Runs the game scene's flow. On creation it subscribes to the pause owner; on the first frame it
 * grants the starting loot, shows the intro if it is due, loads the items and hides map pieces;
 * after that each frame watches the input device and a pending reload. The intro and tutorial stop
 * play by holding a pause reason, and FollowPause turns the state of those holds into what the
 * joystick and HUD show. Other jobs are reached through the services, and a missing service just
 * skips its step.
 */
#include "core/GameController.h"

#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "core/SaveKeys.h"
#include "core/SavedGame.h"
#include "core/SceneLoader.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "records/SleepLinks.h"

#include <string>

namespace core {
namespace {
constexpr float kReloadDelay = 0.7f;  // seconds of real time
constexpr int kDeveloperPoints = 1000000;
// Holding or releasing a reason when the scene has a pause owner.
void Hold(PauseReason reason) {
    if (GamePause* pause = services::Get<GamePause>()) pause->Hold(reason);
}
void Release(PauseReason reason) {
    if (GamePause* pause = services::Get<GamePause>()) pause->Release(reason);
}
void ReleaseAll() {
    if (GamePause* pause = services::Get<GamePause>()) pause->ReleaseAll();
}
void SaveGame() {
    if (SavedGame* saved = services::Get<SavedGame>()) saved->SaveGame();
}
}  // namespace

ENGINE_COMPONENT(GameController, "GameController") {
    c.Field("playerController", &GameController::playerController);
    c.Field("ScreenWin", &GameController::ScreenWin);
    c.Field("ScreenLose", &GameController::ScreenLose);
    c.Field("ScreenGameGUI", &GameController::ScreenGameGUI);
    c.Field("tutor", &GameController::tutor);
    c.Field("intro", &GameController::intro);
    c.Field("joy", &GameController::joy);
    c.Field("joystickImage", &GameController::joystickImage);
    c.Field("textToNewLife", &GameController::textToNewLife);
    c.Field("inventorypanel", &GameController::inventorypanel);
    c.Field("boxpanel", &GameController::boxpanel);
    c.Field("plaingpanel", &GameController::plaingpanel);
    c.Field("textSleeping", &GameController::textSleeping);
    c.Field("faderBlack1", &GameController::faderBlack1);
    c.Field("faderBlack2", &GameController::faderBlack2);
    c.Field("btnSleep", &GameController::btnSleep);
    c.Field("bbed", &GameController::bbed);
    c.Field("PMapa", &GameController::PMapa);
    c.Field("explosion", &GameController::explosion);
    c.Field("fbGridSize", &GameController::fbGridSize);
    c.Method("HideJOY", &GameController::HideJOY);
    c.Method("ShowJOY", &GameController::ShowJOY);
    c.Method("SwitchIntro", &GameController::SwitchIntro);
    c.Method("LeaveIntro", &GameController::LeaveIntro);
    c.Method("OpenTutor", &GameController::OpenTutor);
    c.Method("CloseTutor", &GameController::CloseTutor);
    c.Method("LoadMission", &GameController::LoadMission);
    c.Method("LoadMenu", &GameController::LoadMenu);
    c.Method("LoadPartsOfMap", &GameController::LoadPartsOfMap);
    c.Method("BtnSleep", &GameController::BtnSleep);
    c.Method("TurnEverythingOn", &GameController::TurnEverythingOn);
}

GameController* GameController::Instance() { return services::Get<GameController>(); }

// ---------------------------------------------------------------- lifecycle

void GameController::OnCreate() {
    developerShortcuts = engine::Application::Options().developer;
    if (engine::SceneObject* body = services::Get<services::PlayerBody>()) pltr.Reset(&body->GetTransform());
    if (GamePause* pause = services::Get<GamePause>()) {
        // The listener hears only later changes, so FollowPause is also called once directly to
        // match the holds already in place.
        pauseToken_ = pause->HeldChanged.Add([this] { FollowPause(); });
        FollowPause();
    }
}

// The listener captured this controller, so it has to leave the pause owner's list before the
// controller is gone.
void GameController::OnDestroy() {
    if (GamePause* pause = services::Get<GamePause>()) pause->HeldChanged.Remove(pauseToken_);
}

void GameController::FollowPause() {
    const GamePause* pause = services::Get<GamePause>();
    if (pause == nullptr) return;
    // The joystick shows only while play runs, and only to a player who uses touch.
    joystickDevice_ = engine::LastInputDevice::Get();
    // All three conditions must agree: no HideJOY in force, nothing holding play, and touch as the
    // last device. Recording the device first lets OnFrame notice the next change by comparison.
    SetJoystickShown(!joystickHidden_ && !pause->AnyHeld() && joystickDevice_ == engine::InputDevice::Touch);
    // Every panel and screen covers the HUD whole: its texts would show through their backdrops.
    if (plaingpanel) plaingpanel->SetActive(!pause->AnyHeld());
}

void GameController::OnFirstFrame() {
    // The starting loot is granted before LoadAllItems reads the save; keep this order when adding
    // steps, as both work on the player's items.
    if (ItemActions* actions = services::Get<ItemActions>()) actions->LoadStartingLoots();
    if (engine::Prefs::GetInt(save_keys::kIntroSeen, 0) == 0) LoadMission();  // the intro, once per save
    if (SavedGame* saved = services::Get<SavedGame>()) saved->LoadAllItems();
    LoadPartsOfMap();
}

void GameController::OnPhysicsStep() {
    // A developer's shortcut (--dev only): P adds points once per press.
    if (!developerShortcuts) return;
    // The key counts as down in every physics step of its frame: award it in the first only.
    if (!engine::Input::KeyDown("p") || engine::Time::FrameCount() == pointsFrame_) return;
    // Remembering the frame number limits the award to one physics step: if a slow frame runs
    // three steps, the second and third see the same FrameCount and return.
    pointsFrame_ = engine::Time::FrameCount();
    if (PlayerProgress* progress = services::Get<PlayerProgress>()) progress->GetReward(kDeveloperPoints);
}

void GameController::OnFrame() {
    // A change of device raises no pause event, so it is polled here; FollowPause stores the new
    // device, which ends the difference.
    if (engine::LastInputDevice::Get() != joystickDevice_) FollowPause();
    if (cccrtb) {
        cccrt += engine::Time::UnscaledDelta();  // the reload waits in real time, also while paused
        if (cccrt > kReloadDelay) ReloadGameScene();
    }
}

// ---------------------------------------------------------------- joystick, intro, tutorial

void GameController::HideJOY() {
    // The flag outlasts this call: without it the next pause change or device switch would bring
    // the joystick back through FollowPause.
    joystickHidden_ = true;
    SetJoystickShown(false);
}

void GameController::ShowJOY() {
    joystickHidden_ = false;
    if (services::Get<GamePause>() != nullptr) {
        FollowPause();  // still only in play, and to a player who uses touch
    } else {
        SetJoystickShown(true);
    }
}

// Switches the canvas and image components and leaves their objects active. Either reference may
// be unset.
void GameController::SetJoystickShown(bool on) {
    if (joy) {
        if (auto* canvas = joy->GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(on);
    }
    if (joystickImage) joystickImage->SetEnabled(on);
}

void GameController::SwitchIntro(bool on) {
    if (on) {
        Hold(PauseReason::Intro);
    } else {
        Release(PauseReason::Intro);
    }
    if (ScreenGameGUI) ScreenGameGUI->SetActive(!on);
    if (intro) intro->SetActive(on);
    // The joystick stays but shows nothing over the intro.
    if (joy && joy->GetTransform().ChildCount() > 0) {
        engine::SceneObject& first = joy->GetTransform().Child(0)->GetSceneObject();
        // Only the alpha differs between the two cases, 0 over the intro and 1 after it; the tint
        // is set to white both times.
        if (auto* image = first.GetComponent<engine::ui::Image>()) image->color = {1.0f, 1.0f, 1.0f, on ? 0.0f : 1.0f};
    }
}

// The intro's hold is released before the tutorial takes its own. When the tutorial was already
// seen, OpenTutor takes none and the intro no longer stops play.
void GameController::LeaveIntro() {
    SwitchIntro(false);
    OpenTutor();
}

void GameController::LoadMission() {
    SwitchIntro(true);
    engine::Prefs::SetInt(save_keys::kIntroSeen, 1);
}

void GameController::OpenTutor() {
    // Set before the early return, so TutorOpened() is true once this step is reached, even when
    // the tutorial itself is not shown again.
    tutorOpened = true;
    if (engine::Prefs::HasKey(save_keys::kTutorialSeen)) return;  // seen in this save already
    if (tutor) tutor->SetActive(true);
    Hold(PauseReason::Tutorial);
    // Only the key's presence is tested above; the stored text does not matter.
    engine::Prefs::SetString(save_keys::kTutorialSeen, "true");
}

void GameController::CloseTutor() {
    if (tutor) tutor->SetActive(false);
    Release(PauseReason::Tutorial);
}

void GameController::LoadMenu() {
    {
        // The inner braces end the batch's life before the menu scene is requested, so both writes
        // belong to it and nothing later does.
        engine::PrefsBatch batch;  // the game and the coins together
        SaveGame();
        if (playerController) engine::Prefs::SetInt(save_keys::kMoney, playerController->money);
    }
    engine::Engine::Get().LoadScene("menu");
    ReleaseAll();
}

// ---------------------------------------------------------------- sleep

void GameController::BtnSleep() {
    if (!bbed) return;
    // The bed is recognised by its records::Bed interface, so every component on the object is
    // tried with a cast. The first match sleeps and the search ends.
    for (engine::Component* c : bbed->GetComponents<engine::Component>()) {
        if (auto* bed = dynamic_cast<records::Bed*>(c)) {
            bed->Sleeeep();
            return;
        }
    }
}

void GameController::TurnEverythingOn(bool on) {
    engine::Engine& e = engine::Engine::Get();
    for (Player* body : e.FindAll<Player>()) {
        // Bodies at zero health are skipped in both directions, so waking the world does not
        // reactivate the dead.
        if (body->GetSceneObject().CompareTag("Player") && body->health > 0) body->SetActive(on);
    }
    for (engine::Component* c : e.FindAll<engine::Component>()) {
        // WorldSwitch is an interface that any component may implement, hence the walk over all of
        // them. CanSwitch lets a thing opt out, of being woken as well as of being frozen.
        if (auto* thing = dynamic_cast<records::WorldSwitch*>(c); thing != nullptr && thing->CanSwitch()) {
            thing->SetWorldActive(on);
        }
    }
}

// ---------------------------------------------------------------- map, reload

void GameController::LoadPartsOfMap() {
    for (size_t i = 0; i < PMapa.size(); ++i) {
        // Keys count from 1 and the vector from 0: a stored key for piece 3 hides PMapa[2]. Unset
        // references are passed over.
        if (engine::Prefs::HasKey(save_keys::MapPieceKey(static_cast<int>(i) + 1)) && PMapa[i]) PMapa[i]->SetActive(false);
    }
}

// Only records the request; OnFrame does the work once the delay has passed. A second call while
// one is waiting does not restart the wait, but its saveFirst replaces the earlier one.
void GameController::RequestReload(bool saveFirst) {
    cccrtb = true;
    saveBeforeReload_ = saveFirst;
}

void GameController::ReloadGameScene() {
    // The save must come before the scene load is requested, while the state to be saved is still
    // in place. A reload that starts a new game skips it.
    if (saveBeforeReload_) SaveGame();
    engine::Engine& e = engine::Engine::Get();
    // A loader scene that already exists under this name is used again, so at most one is made
    // here.
    if (!e.GetSceneByName(gameReloadSceneName).IsValid()) {
        // No loader scene known: make one that loads the game on its first frame.
        engine::Scene* scene = e.CreateScene(gameReloadSceneName);
        engine::SceneObject* loaderObject = e.CreateObject("SceneLoader");
        loaderObject->AddComponent<SceneLoader>()->sceneNameToLoad = "game";
        e.MoveToScene(loaderObject, scene);
    }
    e.LoadScene(gameReloadSceneName);
    ReleaseAll();
    // Clears the request, so OnFrame does not start the same reload again if this controller gets
    // another frame.
    cccrtb = false;
}

}  // namespace core
