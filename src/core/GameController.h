#pragma once
// The game controller keeps the game scene's start-up order, the scene's
// references to the screens and panels, the intro and tutorial switches, the
// joystick and the reload of the game scene. Its other former jobs are
// components of their own on the same scene object:
//
//   job                                           owner
//   score, experience, levels, new-life price     core::PlayerProgress
//   alarm, provocations, hunters, bot counters    core::Alarm
//   item actions (loot, use, equip, eat, craft,   core::ItemActions
//     cook, place) and every grant of items
//   save, load, new life, replay                  core::SavedGame
//   pause (time scale and game state)             core::GamePause
//   loot in reach and the loot button             inventory_ui::LootInReach
//   advancing the vitals each physics step        survival::PlayerData

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/input/InputDevice.h"

#include <vector>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace core {

class PlayerController;

class GameController : public engine::Component {
public:
    static constexpr const char* gameReloadSceneName = "gameReloadScene";

    // The scene's controller, from the services; none outside a game scene.
    static GameController* Instance();

    // --- scene references ---
    engine::Ref<PlayerController> playerController;  // the player's outcome, on the body
    engine::Ref<engine::Transform> pltr;             // the player's body, found on creation
    engine::Ref<engine::SceneObject> ScreenWin, ScreenLose, ScreenGameGUI;
    engine::Ref<engine::SceneObject> tutor, intro;
    engine::Ref<engine::SceneObject> joy;          // the joystick's canvas object
    engine::Ref<engine::ui::Image> joystickImage;  // the joystick's image
    engine::Ref<engine::ui::Text> textToNewLife;   // the price of a new life on the lose screen
    engine::Ref<engine::SceneObject> inventorypanel, boxpanel;
    // The playing panel (the HUD): shown while play runs (a sleep too), so no panel or
    // screen is ever drawn over it.
    engine::Ref<engine::SceneObject> plaingpanel;
    // Sleeping: the text shown meanwhile, the two black faders, the sleep button and the bed.
    engine::Ref<engine::SceneObject> textSleeping;
    engine::Ref<engine::ui::Image> faderBlack1, faderBlack2;
    engine::Ref<engine::SceneObject> btnSleep, bbed;
    std::vector<engine::Ref<engine::SceneObject>> PMapa;  // map pieces, by key number - 1
    engine::Template explosion;
    float fbGridSize = 2.72f;  // grid step of building placement
    // Developer shortcuts (P adds points); on only with the --dev command-line switch.
    bool developerShortcuts = false;

    // --- operations ---
    // The joystick stays hidden from HideJOY to ShowJOY (a sleep), whatever else shows it.
    void HideJOY();
    void ShowJOY();
    // Shows or hides the intro; it holds play while it is up.
    void SwitchIntro(bool on);
    // The intro's skip: the intro goes and the tutorial comes (once per save).
    void LeaveIntro();
    // The tutorial, once per save; it holds play until CloseTutor.
    void OpenTutor();
    void CloseTutor();
    void LoadMission();
    void LoadMenu();
    void LoadPartsOfMap();
    // The sleep button: a sleep in the bed `bbed`.
    void BtnSleep();
    // Freezes (off) or wakes (on) every living body with a health record, and the
    // world's other switchable things.
    void TurnEverythingOn(bool on);
    // Asks for the game scene to be reloaded 0.7 s of real time from now; the game
    // is saved first unless the reload starts a new one.
    void RequestReload(bool saveFirst = true);

    bool TutorOpened() const { return tutorOpened; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SetJoystickShown(bool on);
    // The joystick and the playing panel follow what holds play.
    void FollowPause();
    void ReloadGameScene();

    bool tutorOpened = false;
    float cccrt = 0.0f;   // real time since the reload was asked for
    bool cccrtb = false;  // a reload is asked for
    bool saveBeforeReload_ = true;
    int pauseToken_ = 0;
    long long pointsFrame_ = -1;  // the frame of the last developer points
    engine::InputDevice joystickDevice_ = engine::InputDevice::Touch;  // the device the joystick last followed
    bool joystickHidden_ = false;                                        // by HideJOY
};

}  // namespace core
