#pragma once
// The main menu: the mission levels (locked, current, or finished with 0 to 3
// stars), survival, going on with the saved game, the settings and the shop
// screens, an outside web address, and quitting. It keeps a small progress record
// in the preference store; both ways of playing load the game scene.

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine::ui {
class RectTransform;
}

namespace menu {

class MenuManager : public engine::Component {
public:
    // The menu's progress record (not the player's vitals record).
    struct PlayerData {
        int LevelCurrent = 0;  // the level being started; kSurvivalLevel for survival
        int LevelEnded = 0;    // the last finished level; 0 when none is
        int LevelMax = 0;      // the highest level there is (scene data)
        int Score = 0;
        int GAMEMODE = 0;
    };
    static constexpr int kSurvivalLevel = 10;
    static constexpr const char* kGameScene = "game";
    static constexpr int kLockedStar = 4;  // the element of `star` a locked level shows

    engine::Ref<engine::ui::RectTransform> MainMenu, LevelMenu;
    // The menu's other screens (settings, the shop's), sent out of view when another shows.
    std::vector<engine::Ref<engine::ui::RectTransform>> otherPanels;
    engine::Sprite blocked;
    std::vector<engine::Sprite> star;  // 0 to 3 stars, then the locked level's
    std::vector<engine::Ref<engine::SceneObject>> lvlButton;
    engine::Ref<engine::SceneObject> textLoading;  // the loading screen, shown when a load starts
    engine::Ref<engine::SceneObject> btnContinue;  // shown only when a saved game exists
    engine::Ref<engine::SceneObject> shopPanel;    // the shop's screen, when the scene has one
    engine::Ref<engine::SceneObject> btnShop;      // hidden without a shop screen
    int levelMax = 0;  // the levels there are (scene data)
    PlayerData playerInfo;

    // Brings a panel into view (its anchored position to (0, 0)) and sends the menu's
    // other panels out of view, so no two are ever drawn over each other.
    void ShowPanel(engine::SceneObject* panel);
    void HidePanel(engine::SceneObject* panel);  // does nothing: ShowPanel takes the others away
    void SetGameMode(int mode);
    void LoadLevel(int levelID);
    void LoadSurvival();
    // Goes on with the saved game, as it was left.
    void Continue();
    void OpenShop();
    void OpenGameURL(std::string address);
    void Quit();
    void SavePlayerData();
    void LoadPlayerData();
    void UpdateStars(int count);

    // Whether the store holds a game to go on with.
    static bool SavedGameExists();
    // Whether a level or survival was started (a refused level starts nothing).
    bool Loading() const { return loading_; }

    void OnCreate() override;
    // A shop closed by its own button hands the screen back to the main menu.
    void OnFrame() override;

private:
    void StartGame();
    void SetStar(engine::SceneObject& button, size_t element);
    // Where each panel was authored: out of view, except the one first shown.
    std::vector<std::pair<engine::ui::RectTransform*, glm::vec2>> authored_;
    bool loading_ = false;
    bool shopShown_ = false;
};

}  // namespace menu
