// How a game ends for the player: death, the lose and win screens, a new life;
// the bodies' health records and going to the next scene.
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "core/GameController.h"
#include "records/Inventory.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "core/InitScene.h"
#include "core/LoadScene.h"
#include "core/SceneSwaper.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "survival/PlayerData.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using core::GameController;
using records::ItemType;
using testing_support::RunFrames;

namespace {

// Plays through the ends of a game: death and a new life, winning, money kept in the store, and
// the scene changes around them. GameScene writes the scene the fixture loads, with the
// controller's screens, the price text and the die sound wired up, and the tests then hurt the
// player, call the controllers directly and read back the vitals, screens and time scale. Smaller
// tests without the fixture cover a body's starting health, moving between scenes and the copies a
// scene makes at its start.
std::string GameScene() {
    using nlohmann::json;
    const std::string body = testing_support::BodyRef();
    return testing_support::GameSceneJson(
        json::array({{{"class", "GameController"},
                      {"playerController", body},
                      {"ScreenLose", "@ScreenLose"},
                      {"ScreenWin", "@ScreenWin"},
                      {"textToNewLife", "@ScreenLose/Price"}},
                     "GamePause", "PlayerProgress", "ItemActions", "SavedGame", "LootMemory", "PlayerData"}),
        {{"components", json::array({{{"class", "Inventory"}, {"isPlayerInventory", true}},
                                     {{"class", "PlayerController"}, {"getHitSound", body}},
                                     {{"class", "AudioSource"}, {"clip", {{"generate", "click"}, {"seconds", 0.2}}}},
                                     "Player"})}},
        json::array({json::parse(R"({"name": "ScreenLose", "active": false,
                                     "children": [{"name": "Price", "components": [{"class": "Text"}]}]})"),
                     {{"name", "ScreenWin"}, {"active", false}},
                     {{"name", std::string(services::names::kSoundDie)},
                      {"components", json::array({{{"class", "AudioSource"},
                                                   {"clip", {{"generate", "tone"}, {"seconds", 0.5}}}}})}}}));
}

// Holds one running game scene per test. The accessors look their objects up at each call and keep
// no pointers, because a test may load the scene again and the old objects go with it.
class PlayerOutcomeTest : public ::testing::Test {
protected:
    // The order matters: the in-memory store and the tutorial mark have to be there before the
    // scene loads, and the scene file before the engine is told to load it. The one frame at the
    // end lets the components start.
    PlayerOutcomeTest() {
        engine::Prefs::OpenInMemory();
        testing_support::MarkTutorialSeen();
        assets.Write("scenes/game.json", GameScene());
        engine.SetBuildList({"game"});
        engine.LoadSceneNow("game");
        engine.Frame(1.0 / 60.0);
    }
    GameController& Gc() const { return *GameController::Instance(); }
    core::PlayerController& Pc() const { return *Gc().playerController; }
    survival::PlayerData& Vitals() const { return *survival::PlayerData::Instance(); }
    static core::PlayerProgress& Progress() { return *services::Get<core::PlayerProgress>(); }
    static engine::SceneObject& Body() { return *services::Get<services::PlayerBody>(); }
    // Find passes over inactive objects, so a screen that exists but is hidden counts as not
    // shown.
    bool Shown(const char* name) const { return engine.Find(name) != nullptr; }

    // Members are destroyed in reverse order, so the engine goes first, while the log and the
    // scratch files it may still use are there.
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    engine::Engine engine;
};

TEST_F(PlayerOutcomeTest, PriceOfANewLifeRisesWithEvery200OfScore) {
    // The price is 500 plus 200 for each full 200 of score. With 1234 that is six full steps, 500
    // + 6 * 200 = 1700, while 199 has none and stays at 500.
    const int cases[][2] = {{0, 500}, {199, 500}, {200, 700}, {1234, 1700}};
    for (const auto& [score, price] : cases) {
        Progress().scores = score;
        Pc().Death();
        EXPECT_EQ(Progress().scoresToNewLife, price) << "score " << score;
        EXPECT_EQ(engine.Find("Price")->GetComponent<engine::ui::Text>()->text, std::to_string(price));
        // Death counts once per life, so without a new life here the next pass would keep this
        // price.
        services::Get<core::SavedGame>()->NewLife();
    }
}

TEST_F(PlayerOutcomeTest, DeathRunsOncePerLifeAndNewLifeKeepsEverything) {
    EXPECT_TRUE(Pc().isActive);
    // Nothing is stored under the money key in the fresh store, so this is the amount a new game
    // starts with.
    EXPECT_EQ(Pc().money, 300);
    Progress().scores = 1234;
    services::Get<core::ItemActions>()->LootTheItem(ItemType::Wood, 3);
    Vitals().energyCurrent = 30.0f;

    // Two hits of 60 against a health of 100: the first leaves 40, the second goes past zero, and
    // only then may the lose screen appear.
    Pc().GetHit(60);
    EXPECT_FLOAT_EQ(Vitals().healthCurrent, 40.0f);
    EXPECT_FALSE(Shown("ScreenLose"));
    Pc().GetHit(60);  // the vitals reach zero and run the death
    EXPECT_TRUE(Shown("ScreenLose"));
    EXPECT_FALSE(Pc().isActive);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    EXPECT_TRUE(services::Named(services::names::kSoundDie)->GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(Progress().scoresToNewLife, 1700);
    RunFrames(engine, 10);
    EXPECT_TRUE(Shown("ScreenLose"));  // frozen until a button says otherwise

    // Another hit while the screen is up hurts and sounds but is no second death
    // (which would set the price again), even with time running.
    Progress().scoresToNewLife = -1;
    engine::Time::SetScale(1.0f);
    // The sound of the earlier hits is stopped first, so that a playing source afterwards can only
    // come from this hit.
    Body().GetComponent<engine::AudioSource>()->Stop();
    Pc().GetHit(5);
    EXPECT_TRUE(Body().GetComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_EQ(Progress().scoresToNewLife, -1);
    // Time is frozen again, so that the scale of 1 expected below has to come from the new life
    // itself.
    engine::Time::SetScale(0.0f);

    services::Get<core::SavedGame>()->NewLife();
    EXPECT_FLOAT_EQ(Vitals().healthCurrent, Vitals().healthMax);
    EXPECT_FALSE(Shown("ScreenLose"));
    EXPECT_TRUE(Pc().isActive);
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_EQ(Vitals().gameState(), records::GameState::Play);
    EXPECT_EQ(Progress().scores, 1234);  // the price is shown, not taken
    EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Wood), 3);
    EXPECT_NEAR(Vitals().energyCurrent, 30.0f, 0.1f);

    // No score gives a price of -1, so finding 1700 afterwards shows that the second death ran and
    // set the price anew.
    Progress().scoresToNewLife = -1;
    Pc().GetHit(1000);  // the new life can end too
    EXPECT_TRUE(Shown("ScreenLose"));
    EXPECT_EQ(Progress().scoresToNewLife, 1700);
    EXPECT_EQ(log.Errors(), 0);
}

// Dead of hunger or thirst, a life back at full health alone drained away again: a new
// life brings fullness and water up to a third and leaves what was higher.
TEST_F(PlayerOutcomeTest, ANewLifeStartsWithAThirdOfFullnessAndWaterAtLeast) {
    struct Case {
        float fullness, water, fullnessAfter, waterAfter;
    };
    const float third = 100.0f / 3.0f;
    // Each value is raised to a third by itself: with fullness 10 and water 80 the fullness
    // becomes 33.3 and the water stays at 80. The pair 50 and 60 is above the third already and
    // must not be lowered.
    const Case cases[] = {{0, 0, third, third}, {10, 80, third, 80}, {90, 5, 90, third}, {50, 60, 50, 60}};
    services::Get<core::ItemActions>()->LootTheItem(ItemType::Stone, 2);
    for (const Case& c : cases) {
        Vitals().fulnessCurrent = c.fullness;
        Vitals().waterCurrent = c.water;
        // Energy is put well below a third, which shows that the raise covers fullness and water
        // but not energy.
        Vitals().energyCurrent = 7.0f;
        Pc().GetHit(1000);
        ASSERT_TRUE(Shown("ScreenLose"));
        services::Get<core::SavedGame>()->NewLife();
        EXPECT_FLOAT_EQ(Vitals().healthCurrent, Vitals().healthMax);
        EXPECT_FLOAT_EQ(Vitals().fulnessCurrent, c.fullnessAfter) << "fullness " << c.fullness;
        EXPECT_FLOAT_EQ(Vitals().waterCurrent, c.waterAfter) << "water " << c.water;
        EXPECT_FLOAT_EQ(Vitals().energyCurrent, 7.0f);  // the rest as it was
        EXPECT_EQ(records::Inventory::PlayerInventory()->GetItemsCount(ItemType::Stone), 2);
        EXPECT_TRUE(Pc().isActive);
    }
    // A minute on, the new life of a starved player is still whole.
    Vitals().fulnessCurrent = Vitals().waterCurrent = 0.0f;
    Pc().GetHit(1000);
    services::Get<core::SavedGame>()->NewLife();
    // 180 frames of a third of a second make 60 seconds of game time.
    RunFrames(engine, 180, 1.0 / 3.0);
    EXPECT_FLOAT_EQ(Vitals().healthCurrent, Vitals().healthMax);
    EXPECT_FALSE(Shown("ScreenLose"));
}

TEST_F(PlayerOutcomeTest, WinFreezesOnTheWinScreen) {
    Pc().Win();
    EXPECT_TRUE(Shown("ScreenWin"));
    EXPECT_FALSE(Shown("ScreenLose"));
    EXPECT_FALSE(Pc().isActive);
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
}

TEST_F(PlayerOutcomeTest, MoneyComesFromTheStoreAndGoesBackOnTheWayToTheMenu) {
    engine::Prefs::SetInt("money", 45);
    ASSERT_TRUE(engine.LoadScene("game"));
    // The first frame carries out the scene change as it ends, and the second is the new scene's
    // first, in which the player takes the money from the store.
    engine.Frame(1.0 / 60.0);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Pc().money, 45);
    Pc().money = 20;
    Gc().LoadMenu();
    EXPECT_EQ(engine::Prefs::GetInt("money"), 20);
}

TEST(PlayerBody, StartsWithTheHealthOfItsKind) {
    struct Case {
        bool isBot, isCar;
        int health, maxhealth;
    };
    // A bot that is a car starts with 80 and any other bot with 40, both with the same maximum. A
    // body that is no bot gets 10000 and its maxhealth stays 0.
    const Case cases[] = {{true, true, 80, 80}, {true, false, 40, 40}, {false, false, 10000, 0}};
    engine::Engine e;
    for (const Case& c : cases) {
        auto* body = e.CreateObject("Body")->AddComponent<core::Player>();
        // The flags are set before the body's first frame, because its start picks the health by
        // them.
        body->isBot = c.isBot;
        body->isCar = c.isCar;
        e.Frame(1.0 / 60.0);
        EXPECT_EQ(body->health, c.health) << c.isBot << c.isCar;
        EXPECT_EQ(body->maxhealth, c.maxhealth) << c.isBot << c.isCar;
    }
}

TEST(SceneSwaper, GoesToTheNextSceneAndFromTheLastToTheFirst) {
    testing_support::ScratchAssets assets;
    const std::string scene = R"({"objects": [{"name": "Swap", "components": [{"class": "SceneSwaper"}]}]})";
    for (const char* name : {"one", "two", "three"}) assets.Write(std::string("scenes/") + name + ".json", scene);
    engine::Engine e;
    e.SetBuildList({"one", "two", "three"});
    e.LoadSceneNow("two");
    std::vector<std::string> visited;
    for (int i = 0; i < 3; ++i) {
        // One frame lets the loaded scene start and the one after the request makes the change.
        // The swapper is looked up again in each pass, since the previous one went with its scene.
        e.Frame(1.0 / 60.0);
        ASSERT_NE(e.Find("Swap"), nullptr);
        e.Find("Swap")->GetComponent<core::SceneSwaper>()->NextScene();
        e.Frame(1.0 / 60.0);
        visited.push_back(e.ActiveSceneName());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"three", "one", "two"}));
}

// A gate walked into loads its scene by build number, at the end of the frame and
// not inside the physics step that found the walker; a number off the build list
// is an error and the scene plays on.
TEST(LoadScene, AWalkerInTheGateLoadsItsSceneAndABadNumberLoadsNothing) {
    struct Case {
        int level;
        const char* then;  // the active scene after the walk
        // The build list below has four scenes, so valid numbers run from 0 to 3: level 4 is one
        // past the end and -1 lies before the start. Both must leave the gate scene active.
        int errors;
    } const cases[] = {{2, "three", 0}, {0, "one", 0}, {4, "gate", 1}, {-1, "gate", 1}};
    testing_support::ScratchAssets assets;
    for (const char* name : {"one", "two", "three"}) assets.Write(std::string("scenes/") + name + ".json", R"({"objects": []})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        testing_support::QuietLog log;
        assets.Write("scenes/gate.json", R"({"objects": [
            {"name": "Gate", "components": [{"class": "BoxCollider", "size": [2, 2, 2], "isTrigger": true},
                                            {"class": "LoadScene", "level": )" + std::to_string(c.level) + R"(}]},
            {"name": "Walker", "position": [6, 0, 0], "components": [{"class": "CharacterCapsule"}]}]})");
        // The listener is a plain function without captures, so the counter reaches it through the
        // pointer. It counts the loading line, expected once for each of the two ways in, also
        // when the number is bad.
        int loading = 0;
        engine::Log::SetListener(
            [](engine::LogLevel, const std::string& line, void* count) {
                if (line.find("Loading Level") != std::string::npos) ++*static_cast<int*>(count);
            },
            &loading);
        for (const bool walked : {false, true}) {
            SCOPED_TRACE(walked ? "walked in" : "told directly");
            engine::Engine e;
            e.SetBuildList({"one", "two", "three", "gate"});
            e.LoadSceneNow("gate");
            e.Frame(1.0 / 60.0);
            engine::SceneObject* walker = e.Find("Walker");
            if (walked) {
                // The walker starts at x = 6, well outside the gate's box, which ends at x = 1,
                // and is put into its middle.
                walker->GetTransform().SetPosition({0, 0, 0});
                e.Frame(1.0 / 60.0);  // the physics finds it, the scene changes as the frame ends
            } else {
                // As from inside a physics step: nothing is torn down under the caller.
                e.Find("Gate")->GetComponent<core::LoadScene>()->OnTriggerEnter(
                    *walker->GetComponent<engine::CharacterCapsule>());
                EXPECT_EQ(e.ActiveSceneName(), "gate");
                EXPECT_EQ(e.Find("Walker"), walker);
                e.Frame(1.0 / 60.0);
            }
            EXPECT_EQ(e.ActiveSceneName(), c.then);
        }
        // The listener is taken off before the counter it points to goes out of scope.
        engine::Log::SetListener(nullptr, nullptr);
        EXPECT_EQ(loading, 2);
        EXPECT_EQ(log.Errors(), 2 * c.errors);
    }
}

// A scene's start makes its templates' copies in the list's order, each where its
// template puts it; an empty entry is an error and the others are still made.
TEST(InitScene, MakesEachTemplateInOrderAtItsOwnPlace) {
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    assets.Write("templates/post.json", R"({"name": "Post", "position": [1, 2, 3]})");
    // Four kinds of entry in one list: a template by its path, an empty one, a template with its
    // name and position overridden, and an object written in place. The empty one must not shift
    // or stop those after it.
    assets.Write("scenes/start.json", R"({"objects": [{"name": "Init", "components": [{"class": "InitScene", "templates": [
        "templates/post", null, {"name": "Moved", "template": "templates/post", "position": [-4, 0, 5]},
        {"name": "Inline", "position": [0, 7, 0]}]}]}]})");
    engine::Engine e;
    e.SetBuildList({"start"});
    e.LoadSceneNow("start");
    e.Frame(1.0 / 60.0);
    struct Made {
        std::string name;
        glm::vec3 position;
    };
    std::vector<Made> made;
    for (const auto& o : e.Objects()) {
        if (o->name != "Init") made.push_back({o->name, o->GetTransform().Position()});
    }
    // This must stop the test on a wrong count, since the loop below reads three entries without
    // checking.
    ASSERT_EQ(made.size(), 3u);
    const Made expected[] = {{"Post", {1, 2, 3}}, {"Moved", {-4, 0, 5}}, {"Inline", {0, 7, 0}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(made[i].name, expected[i].name);
        EXPECT_EQ(made[i].position, expected[i].position) << made[i].name;
    }
    EXPECT_EQ(log.Errors(), 1);  // the empty entry
}

}  // namespace
