#pragma once
// The game controller: the one component of the game scene that ties the
// player, the item store and the world together. It owns the score,
// experience and level, the alarm level that turns hostile people aggressive,
// the pause switch and the reload of the game scene, and holds the scene's
// references to the screens and panels other components switch.

#include "core/GameState.h"
#include "core/ItemType.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace survival {
class PlayerData;
class StatBar;
}  // namespace survival

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace engine {
class AudioSource;
template <typename T>
class ClassBuilder;
}  // namespace engine

namespace crafting {
struct CraftingRecipe;
}

namespace inventory_ui {
class LootItem;
}

namespace core {

class PlayerController;

class GameController : public engine::Component {
public:
    static constexpr const char* gameReloadSceneName = "gameReloadScene";

    // The scene's controller; made on an object of its own when the scene has none.
    static GameController* Instance();

    // --- counters other components write directly ---
    int scores = 0;
    int playerXP = 0;
    int playerLVL = 0;
    int playerXPtogetLVL = 0;
    int playerXPtogetLVLprev = 0;
    int scoresToNewLife = 0;
    int botMax = 0;
    int botNum = 0;
    int botCounter = 0;  // cycles 0, 1, 2, 3

    // --- the alarm level ---
    int status = 0;         // 0 to 5
    int agression = 0;      // provocations since the alarm last cleared
    float multiple = 0.0f;  // provocations per alarm step
    float aggroCount = 0.0f;  // hostile people hunting the player now
    bool hide = false;      // the count-down to a clear alarm runs
    float time2hide = 15.0f;

    // --- scene references ---
    engine::Ref<survival::PlayerData> playerData;  // taken from the controller's own object on creation
    engine::Ref<engine::Transform> pltr;  // the player's body, found on creation
    engine::Ref<engine::SceneObject> ScreenWin, ScreenLose, ScreenGameGUI;
    engine::Ref<engine::SceneObject> tutor, intro;
    engine::Ref<engine::SceneObject> joy;            // the joystick's canvas object
    engine::Ref<engine::ui::Image> joystickImage;    // the joystick's image
    engine::Ref<engine::SceneObject> btnCreator, Slider, btnLoot;
    engine::Ref<engine::ui::Text> save;           // the save notice
    engine::Ref<engine::ui::Text> textToNewLife;  // the price of a new life on the lose screen
    engine::Ref<engine::SceneObject> inventorypanel, boxpanel, plaingpanel;
    std::vector<engine::Ref<engine::SceneObject>> PMapa;  // map pieces, by key number - 1
    engine::Template explosion;

    bool canCook = false;
    float fbGridSize = 2.72f;  // grid step of building placement
    std::string lootPhraseFormat = "You picked up a {0}";

    // --- operations ---
    void SetPause(bool on);
    void HideJOY();
    void ShowJOY();
    void SwitchIntro(bool on);
    void OpenTutor();
    void LoadMission();
    void LoadMenu();
    void GetReward(int id);
    void PlayerXPAdd(int x);
    void AgreessionControl();
    void AddBotCounter();
    bool CanMakeBot() const;
    void LoadPartsOfMap();
    // Every grant of items: into the player's store, then the recipe widgets are
    // refreshed and lootPhraseFormat with the kind's display name goes to the loot
    // journal (one line per call, whatever the count).
    void LootTheItem(ItemType type, int count);
    // Asks for the game scene to be reloaded 0.7 s of real time from now.
    void RequestReload();

    // --- the player's outcome, saving and starting over (GameControllerSave.cpp) ---
    engine::Ref<PlayerController> playerController;
    engine::Ref<survival::StatBar> savebar;  // the save bar
    // Writes the player's game (position, facing, vitals, score, experience,
    // level, time of day and every item count) as one store transaction.
    void SaveAllItems();
    // Reads it back; the items are granted through LootTheItem.
    void LoadAllItems();
    void SaveItem(ItemType it);
    void LoadItem(ItemType it);
    void ClearItem(ItemType it);
    // Shows the save notice and the save bar, and hides them 4 s later (offsave).
    void ShowSaveNotice();
    engine::Routine offsave();
    // After a death: full health, play goes on with everything kept.
    void NewLife();
    // Wipes the whole store and reloads the game scene.
    void Replay();

    bool TutorOpened() const { return tutorOpened; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    // Experience at which level L is reached.
    static int LevelThreshold(int level);
    void SetLevelThresholds(int level);
    void SetJoystickShown(bool on);
    void ReloadGameScene();

    engine::Ref<engine::Transform> creatorTr;
    bool tutorOpened = false;
    bool doMakeBots = false;
    float cccrt = 0.0f;   // real time since the reload was asked for
    bool cccrtb = false;  // a reload is asked for

    // --- item actions (GameControllerItems.cpp) ---
public:
    engine::Ref<engine::AudioSource> sndEat, sndFry;

    // Takes one of the kind from the player's store; false when there was none.
    bool ConsumeItem(ItemType type);
    // From the hot bar or backpack: eats, equips or places the item by its using type.
    void Use(ItemType itemType);
    // Places the item's object in front of the player (a widget passes the kind's number).
    void UseItem(int type);
    void CreateItem(ItemType type);
    // Makes a copy of `go` in front of the spot below the player, parks it out of sight
    // and, for type 0 or more, hands it to the building placer. `voffset` and `isBuild`
    // change nothing. Nothing is consumed here: the placer does that on confirmation.
    engine::SceneObject* CreateObject(ItemType it, const engine::Template& go, const glm::quat& q,
                                      const glm::vec3& voffset, bool isBuild, int type);
    // The kind goes into the equipment slot (it stays in the player's store too) and into the hands.
    void Equip(ItemType type);
    // A food is eaten when one can be taken from the store: its amounts go to the vitals.
    void Eat(ItemType type);
    // Takes every ingredient, whether or not all are there, then grants one result.
    void CraftItem(const crafting::CraftingRecipe& craftingRecipe);
    // Meat to fried meat, when cooking is possible here.
    void Cook();
    // Unclamped; the next physics step of the vitals clamps it.
    void AddEnergy(int x);
    // A fixed stock of materials, pieces and weapons (a widget for trying things out).
    void AddItems();
    // Fists, granted and equipped.
    void LoadStartingLoots();

    static void DescribeItemActions(engine::ClassBuilder<GameController>& c);

private:
    engine::RaycastHit hitInfo;  // the last hit of the downward ray that placed an item

    // --- loot in reach and the loot button (GameControllerLoot.cpp) ---
public:
    // Loot colliders in the player's reach, in the order they came.
    std::vector<engine::Ref<engine::Collider>> lootsInRange;

    // The player's reach: shows the loot button on an enter, hides it on a leave.
    void ProcessLoot(engine::Collider& other, bool isEnter);
    // The loot button: takes the first live loot in reach.
    void LootTheItem();
    // One of the pickup's kind.
    void LootTheItem(inventory_ui::LootItem& item);

    static void DescribeLoot(engine::ClassBuilder<GameController>& c);
};

}  // namespace core
