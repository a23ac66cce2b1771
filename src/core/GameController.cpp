#include "core/GameController.h"

#include "core/Inventory.h"
#include "core/PlayerController.h"
#include "core/SceneLoader.h"
#include "core/SingleInstance.h"
#include "core/Tags.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "survival/MouseLook.h"
#include "survival/PlayerData.h"
#include "survival/StatBar.h"

#include <cmath>
#include <string>

namespace core {
namespace {
engine::Ref<GameController>& Cached() {
    static engine::Ref<GameController> instance;
    return instance;
}

constexpr float kReloadDelay = 0.7f;  // seconds of real time
constexpr float kAlarmClearTime = 10.0f;
constexpr int kMaxAlarm = 5;

// The touch look on the player's body: off while a full-screen panel is up, so
// drags on the panel do not turn the view.
void SetLookOn(const engine::Ref<engine::Transform>& player, bool on) {
    if (!player) return;
    if (auto* look = player->GetSceneObject().GetComponent<survival::MouseLook>()) look->SetOn(on);
}
}  // namespace

ENGINE_COMPONENT(Tags, "Tags") {}

ENGINE_COMPONENT(GameController, "GameController") {
    c.Field("scores", &GameController::scores);
    c.Field("playerXP", &GameController::playerXP);
    c.Field("playerLVL", &GameController::playerLVL);
    c.Field("botMax", &GameController::botMax);
    c.Field("status", &GameController::status);
    c.Field("agression", &GameController::agression);
    c.Field("multiple", &GameController::multiple);
    c.Field("aggroCount", &GameController::aggroCount);
    c.Field("hide", &GameController::hide);
    c.Field("time2hide", &GameController::time2hide);
    c.Field("ScreenWin", &GameController::ScreenWin);
    c.Field("ScreenLose", &GameController::ScreenLose);
    c.Field("ScreenGameGUI", &GameController::ScreenGameGUI);
    c.Field("tutor", &GameController::tutor);
    c.Field("intro", &GameController::intro);
    c.Field("joy", &GameController::joy);
    c.Field("joystickImage", &GameController::joystickImage);
    c.Field("btnCreator", &GameController::btnCreator);
    c.Field("Slider", &GameController::Slider);
    c.Field("btnLoot", &GameController::btnLoot);
    c.Field("save", &GameController::save);
    c.Field("textToNewLife", &GameController::textToNewLife);
    c.Field("inventorypanel", &GameController::inventorypanel);
    c.Field("boxpanel", &GameController::boxpanel);
    c.Field("plaingpanel", &GameController::plaingpanel);
    c.Field("PMapa", &GameController::PMapa);
    c.Field("explosion", &GameController::explosion);
    c.Field("canCook", &GameController::canCook);
    c.Field("fbGridSize", &GameController::fbGridSize);
    c.Field("lootPhraseFormat", &GameController::lootPhraseFormat);
    c.Field("playerController", &GameController::playerController);
    c.Field("savebar", &GameController::savebar);
    c.Method("SetPause", &GameController::SetPause);
    c.Method("HideJOY", &GameController::HideJOY);
    c.Method("ShowJOY", &GameController::ShowJOY);
    c.Method("SwitchIntro", &GameController::SwitchIntro);
    c.Method("OpenTutor", &GameController::OpenTutor);
    c.Method("LoadMission", &GameController::LoadMission);
    c.Method("LoadMenu", &GameController::LoadMenu);
    c.Method("GetReward", &GameController::GetReward);
    c.Method("PlayerXPAdd", &GameController::PlayerXPAdd);
    c.Method("AddBotCounter", &GameController::AddBotCounter);
    c.Method("LoadPartsOfMap", &GameController::LoadPartsOfMap);
    GameController::DescribeItemActions(c);
    GameController::DescribeLoot(c);
    c.Method("SaveAllItems", &GameController::SaveAllItems);
    c.Method("NewLife", &GameController::NewLife);
    c.Method("Replay", &GameController::Replay);
}

GameController* GameController::Instance() { return FindOrCreateInstance(Cached(), "GameController"); }

// ---------------------------------------------------------------- lifecycle

void GameController::OnCreate() {
    engine::Engine& e = engine::Engine::Get();
    playerData.Reset(GetComponent<survival::PlayerData>());
    if (playerController) playerController->playerData = playerData;
    if (engine::SceneObject* body = e.Find("FPSController")) pltr.Reset(&body->GetTransform());
    if (engine::SceneObject* placer = e.Find("Creator")) creatorTr.Reset(&placer->GetTransform());
}

void GameController::OnFirstFrame() {
    LoadStartingLoots();
    if (engine::Prefs::GetInt("tutor_", 0) == 0) LoadMission();  // the intro, once per save
    LoadAllItems();
    LoadPartsOfMap();
}

void GameController::OnPhysicsStep() {
    if (playerData) playerData->UpdateStats();
    // A cheat for testing: the key counts as down in every step of the frame it went down in.
    if (engine::Input::KeyDown("p")) scores += 1000000;
}

void GameController::OnFrame() {
    AgreessionControl();
    if (cccrtb) {
        cccrt += engine::Time::UnscaledDelta();  // the reload waits in real time, also while paused
        if (cccrt > kReloadDelay) ReloadGameScene();
    }
}

// ---------------------------------------------------------------- pause, joystick, intro

void GameController::SetPause(bool on) {
    engine::Time::SetScale(on ? 0.0f : 1.0f);
    if (playerData) playerData->gameState = on ? GameState::Pause : GameState::Play;
    if (!on && save) save->SetEnabled(false);
    SetJoystickShown(!on);
    SetLookOn(pltr, !on);
}

void GameController::HideJOY() { SetJoystickShown(false); }

void GameController::ShowJOY() { SetJoystickShown(true); }

void GameController::SetJoystickShown(bool on) {
    if (joy) {
        if (auto* canvas = joy->GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(on);
    }
    if (joystickImage) joystickImage->SetEnabled(on);
}

void GameController::SwitchIntro(bool on) {
    SetPause(!on);
    SetLookOn(pltr, !on);  // the game runs behind the intro, but the look waits for it to close
    if (ScreenGameGUI) ScreenGameGUI->SetActive(!on);
    if (intro) intro->SetActive(on);
    // The joystick stays but shows nothing over the intro.
    if (joy && joy->GetTransform().ChildCount() > 0) {
        engine::SceneObject& first = joy->GetTransform().Child(0)->GetSceneObject();
        if (auto* image = first.GetComponent<engine::ui::Image>()) image->color = {1.0f, 1.0f, 1.0f, on ? 0.0f : 1.0f};
    }
}

void GameController::LoadMission() {
    SwitchIntro(true);
    engine::Prefs::SetInt("tutor_", 1);
}

void GameController::OpenTutor() {
    if (engine::Prefs::HasKey("tutor")) {
        tutorOpened = true;
        SetPause(false);
        return;
    }
    if (tutor) tutor->SetActive(true);
    SetPause(true);
    tutorOpened = true;
    engine::Prefs::SetString("tutor", "true");
}

void GameController::LoadMenu() {
    if (playerController) engine::Prefs::SetInt("money", playerController->money);
    engine::Engine::Get().LoadScene("menu");
    engine::Time::SetScale(1.0f);
}

// ---------------------------------------------------------------- score, experience, bots

void GameController::GetReward(int id) { scores += id; }

int GameController::LevelThreshold(int level) {
    if (level <= 0) return 0;
    const float n = static_cast<float>(level);
    return static_cast<int>(n * std::sqrt(n)) * 75;
}

void GameController::SetLevelThresholds(int level) {
    playerXPtogetLVL = LevelThreshold(level);
    playerXPtogetLVLprev = LevelThreshold(level - 1);
}

void GameController::PlayerXPAdd(int x) {
    playerXP += x;
    // One level per call, however far past the threshold the experience is.
    if (playerXP >= playerXPtogetLVL) {
        ++playerLVL;
        SetLevelThresholds(playerLVL);
    }
}

void GameController::AgreessionControl() {
    if (status <= kMaxAlarm - 1 && multiple * static_cast<float>(status) < static_cast<float>(agression)) ++status;
    if (status < 1) {
        hide = false;
        time2hide = kAlarmClearTime;
        return;
    }
    if (aggroCount < 1.0f) {
        hide = true;
    } else if (!hide) {
        return;
    }
    // The count-down runs only while nobody hunts the player; it is refilled only at alarm 0.
    if (aggroCount < 1.0f) {
        if (time2hide > 0.0f) {
            time2hide -= engine::Time::Delta();
        } else {
            status = 0;
            agression = 0;
        }
    }
}

void GameController::AddBotCounter() { botCounter = botCounter + 1 > 3 ? 0 : botCounter + 1; }

bool GameController::CanMakeBot() const { return doMakeBots && botNum < botMax; }

// ---------------------------------------------------------------- items, map, saved game

void GameController::LoadPartsOfMap() {
    for (size_t i = 0; i < PMapa.size(); ++i) {
        if (engine::Prefs::HasKey("Mapa" + std::to_string(i + 1)) && PMapa[i]) PMapa[i]->SetActive(false);
    }
}

// ---------------------------------------------------------------- reload

void GameController::RequestReload() { cccrtb = true; }

void GameController::ReloadGameScene() {
    engine::Engine& e = engine::Engine::Get();
    if (!e.GetSceneByName(gameReloadSceneName).IsValid()) {
        // No loader scene known: make one that loads the game on its first frame.
        engine::Scene* scene = e.CreateScene(gameReloadSceneName);
        engine::SceneObject* loaderObject = e.CreateObject("SceneLoader");
        loaderObject->AddComponent<SceneLoader>()->sceneNameToLoad = "game";
        e.MoveToScene(loaderObject, scene);
    }
    e.LoadScene(gameReloadSceneName);
    engine::Time::SetScale(1.0f);
    cccrtb = false;
}

}  // namespace core
