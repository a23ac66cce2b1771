// Saving and restoring the player's game: a save read back by a fresh run, a
// save that fails half-way, the autosave's clock, and starting over.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "core/Saver.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "records/ItemActionLinks.h"
#include "records/JournalLine.h"
#include "records/StatBar.h"
#include "services/GameServices.h"
#include "support/FaultyDisk.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using core::GameController;
using records::Inventory;
using records::ItemType;
using testing_support::RunFrames;

namespace {

// Parts of a save that can be made to fail half-way.
class FailingClock : public engine::Component, public records::DayClock {
public:
    float DayTime() const override { throw std::runtime_error("the clock broke"); }
    float DayAngle() const override { return 0.0f; }
};
class FailingBuildings : public engine::Component, public records::BuildingSave {
public:
    void SaveAllBuilds() override { throw std::runtime_error("the buildings broke"); }
    void ClearBuild(engine::SceneObject*) override {}
};

// Stands in for the recipe widgets: counts how often it is told the player's counts changed.
class CountingView : public engine::Component, public records::ItemCountView {
public:
    void RefreshCounts() override { ++refreshes; }
    int refreshes = 0;
};
ENGINE_COMPONENT(CountingView, "TestCountingView") {}

// Stands in for the island: land from -100 to 100 on x and z, its ground 10 m up.
class FlatIsland : public engine::Component, public records::Ground {
public:
    bool Contains(const glm::vec3& p) override { return std::abs(p.x) <= 100.0f && std::abs(p.z) <= 100.0f; }
    float GroundHeight(const glm::vec3&) override { return 10.0f; }
};
ENGINE_COMPONENT(FlatIsland, "TestFlatIsland") {}

// The game scene's parts that a save touches, in the game scene's order.
std::string GameScene() {
    using nlohmann::json;
    const std::string body = testing_support::BodyRef();
    return testing_support::GameSceneJson(
        json::array({{{"class", "GameController"}, {"playerController", body}, {"ScreenLose", "@ScreenLose"}},
                     "GamePause", "PlayerProgress", "ItemActions",
                     {{"class", "SavedGame"}, {"savebar", "@SaveBar"}, {"save", "@SaveNotice"}}, "LootMemory",
                     "PlayerData"}),
        {{"position", {0, 1, 0}},
         {"components", json::array({{{"class", "Inventory"}, {"isPlayerInventory", true}}, "PlayerController", "Player"})}},
        json::parse(R"([
            {"name": "ScreenLose", "active": false},
            {"name": "RecipeCounts", "components": [{"class": "TestCountingView"}]},
            {"name": "SaveBar", "active": false, "components": [{"class": "StatBar"}]},
            {"name": "SaveNotice", "components": [{"class": "Text", "enabled": false, "text": "Game saved"}]},
            {"name": "AutoSaver", "components": [{"class": "Saver", "isSaving": true, "indicator": "@AutoSaver/Indicator",
                                                  "fillArea": "@AutoSaver/Indicator"}],
             "children": [{"name": "Indicator", "active": false, "components": [{"class": "Image"}]}]}])"));
}

class GameSaveTest : public ::testing::Test {
protected:
    GameSaveTest() {
        assets.Write("scenes/game.json", GameScene());
        engine::Prefs::Open(PrefsFile());
        testing_support::MarkTutorialSeen();
        StartRun();
    }
    ~GameSaveTest() override {
        run.reset();
        engine::Prefs::Close();
    }
    std::string PrefsFile() const { return assets.Folder() + "/prefs.sqlite"; }
    // A new run of the game on the same store file, as a second launch has it.
    void StartRun() {
        run.reset();
        engine::Prefs::Close();
        engine::Prefs::Open(PrefsFile());
        run = std::make_unique<engine::Engine>();
        run->SetBuildList({"menu", "game", "gameReloadScene"});
        run->LoadSceneNow("game");
        run->Frame(1.0 / 60.0);  // the first frame loads the save
    }
    GameController* Gc() const { return GameController::Instance(); }
    survival::PlayerData& Vitals() const { return *survival::PlayerData::Instance(); }
    engine::Transform& Body() const { return services::Get<services::PlayerBody>()->GetTransform(); }
    Inventory& Store() const { return *Inventory::PlayerInventory(); }
    static core::PlayerProgress& Progress() { return *services::Get<core::PlayerProgress>(); }
    static core::ItemActions& Actions() { return *services::Get<core::ItemActions>(); }
    static core::SavedGame& Saved() { return *services::Get<core::SavedGame>(); }
    static core::GamePause& Pause() { return *services::Get<core::GamePause>(); }
    // A test's own part put in for one of the game's, on an object of its own.
    template <typename Service, typename Impl>
    Impl* StandIn(const char* name) {
        Impl* part = run->CreateObject(name)->AddComponent<Impl>();
        services::GameServices::Current()->Provide<Service>(part);
        return part;
    }

    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    std::unique_ptr<engine::Engine> run;
};

TEST_F(GameSaveTest, ASaveIsReadBackByTheNextRun) {
    Body().SetPosition({12.7f, 3.2f, -4.9f});
    Body().SetEuler({0.0f, 271.6f, 0.0f});
    Vitals().healthCurrent = 55.9f;
    Vitals().energyCurrent = 40.2f;
    Vitals().fulnessCurrent = 70.99f;
    Vitals().oxygenCurrent = 12.0f;
    Progress().scores = 1234;
    Progress().playerXP = 400;
    Progress().playerLVL = 3;
    Actions().LootTheItem(ItemType::Wood, 3);
    Actions().LootTheItem(ItemType::Stone, 2);
    Saved().SaveAllItems();

    // Cut toward zero, every kind written, held or not.
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), 12);
    EXPECT_EQ(engine::Prefs::GetInt("PPY"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("PPZ"), -4);
    EXPECT_EQ(engine::Prefs::GetInt("PRY"), 271);
    EXPECT_EQ(engine::Prefs::GetInt("Health"), 55);
    EXPECT_EQ(engine::Prefs::GetInt("Fullnes"), 70);
    int written = 0, nonZero = 0;
    for (const records::ItemTypeEntry& e : records::ItemTypeNames()) {
        const std::string key = "item" + std::to_string(static_cast<int>(e.first));
        written += engine::Prefs::HasKey(key) ? 1 : 0;
        nonZero += engine::Prefs::GetInt(key) != 0 ? 1 : 0;
    }
    EXPECT_EQ(written, 110);
    EXPECT_EQ(nonZero, 3);
    EXPECT_EQ(engine::Prefs::GetInt("item0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 3);
    EXPECT_EQ(Saved().savebar->pmax, 3);  // the kinds held, fists included

    std::vector<std::string> journal;
    records::JournalLine::SetWriter([&journal](const std::string& text, bool, const engine::Sprite&) { journal.push_back(text); });
    StartRun();
    records::JournalLine::SetWriter(nullptr);
    // The restored counts are not fresh pickups, nor are the first frame's fists: nothing
    // is announced, and the recipe widgets hear of the restore once, not once a kind.
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    EXPECT_EQ(run->FindFirst<CountingView>()->refreshes, 2);  // the fists' grant, then the restore
    const glm::vec3 p = Body().Position();
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_NEAR(p.y, 4.0f, 0.01f);  // one unit above the saved spot (nothing here to fall onto)
    EXPECT_FLOAT_EQ(p.z, -4.0f);
    EXPECT_NEAR(Body().Euler().y, 271.0f, 0.01f);
    EXPECT_NEAR(Vitals().healthCurrent, 55.0f, 0.05f);
    EXPECT_NEAR(Vitals().energyCurrent, 40.0f, 0.05f);
    EXPECT_NEAR(Vitals().fulnessCurrent, 70.0f, 0.05f);
    EXPECT_NEAR(Vitals().oxygenCurrent, 12.0f, 0.05f);
    EXPECT_EQ(Progress().scores, 1234);
    EXPECT_EQ(Progress().playerXP, 400);
    EXPECT_EQ(Progress().playerLVL, 3);
    EXPECT_EQ(Progress().playerXPtogetLVL, 375);
    EXPECT_EQ(Progress().playerXPtogetLVLprev, 150);
    // Fists from the first frame, counted once, then the saved kinds in ascending numbers.
    EXPECT_EQ(Store().GetItemsWithCount(), (std::vector<records::InventoryItem>{
                                               {ItemType::Fists, 1}, {ItemType::Wood, 3}, {ItemType::Stone, 2}}));
    EXPECT_EQ(log.Errors(), 0);
}

// Health is saved cut toward zero, but a body alive at 0.4 must not come back dead.
TEST_F(GameSaveTest, OnlyADeadBodyIsSavedWithNoHealth) {
    const float cases[][2] = {{0.4f, 1}, {0.0f, 0}, {1.9f, 1}, {99.5f, 99}};
    for (const auto& [health, saved] : cases) {
        Vitals().healthCurrent = health;
        ASSERT_TRUE(Saved().SaveAllItems());
        EXPECT_EQ(engine::Prefs::GetInt("Health", -1), static_cast<int>(saved)) << "health " << health;
    }
}

TEST_F(GameSaveTest, APartialPlacementLeavesTheBodyWhereTheSceneHasIt) {
    for (const char* key : {"PPX", "PPZ", "PRX", "PRY"}) engine::Prefs::SetInt(key, 50);
    StartRun();
    EXPECT_NEAR(Body().Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(Body().Euler().y, 0.0f, 0.01f);
}

// Every line the log writes while it lives.
class LogLines {
public:
    LogLines() {
        engine::Log::SetListener([](engine::LogLevel, const std::string& line, void* self) {
            static_cast<LogLines*>(self)->lines.push_back(line);
        }, this);
    }
    ~LogLines() { engine::Log::SetListener(nullptr, nullptr); }
    int Count(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;
};

// A save that breaks half-way, in a part or at the disk, leaves the previous one whole,
// says so in the log and the notice (no "Ok" for it), and the next save works.
enum class Break { PlayersGame, Buildings, FullDisk };
class FailedSaveTest : public GameSaveTest, public ::testing::WithParamInterface<Break> {};

TEST_P(FailedSaveTest, KeepsThePreviousSaveWholeAndSaysSo) {
    engine::PreferenceStoreSettings onFaultyDisk;
    onFaultyDisk.path = PrefsFile();
    onFaultyDisk.fileLayer = testing_support::FaultyDisk::Name();
    engine::Prefs::Open(onFaultyDisk);
    Progress().scores = 10;
    Body().SetPosition({5.0f, 1.0f, 5.0f});
    Actions().LootTheItem(ItemType::Wood, 1);
    core::Saver::Instance()->SaveNow();
    ASSERT_EQ(engine::Prefs::GetInt("scores"), 10);

    engine::Component* broken = nullptr;
    std::unique_ptr<testing_support::DiskFault> full;
    const char* why = "";
    switch (GetParam()) {
        case Break::PlayersGame: broken = StandIn<records::DayClock, FailingClock>("Clock"), why = "the clock broke"; break;
        case Break::Buildings:
            broken = StandIn<records::BuildingSave, FailingBuildings>("Buildings"), why = "the buildings broke";
            break;
        case Break::FullDisk:
            full = std::make_unique<testing_support::DiskFault>(testing_support::FaultyDisk::Fault::Full);
            why = "the disk is full";
            break;
    }
    Progress().scores = 99;
    Body().SetPosition({-30.0f, 1.0f, 8.0f});
    Actions().LootTheItem(ItemType::Wood, 40);
    {
        LogLines lines;
        core::Saver::Instance()->SaveNow();
        EXPECT_EQ(lines.Count("Ok"), 0);
        EXPECT_EQ(lines.Count(std::string("The game was not saved: ") + why), 1);
    }
    EXPECT_EQ(Saved().save->text, std::string("The game was not saved: ") + why);
    full.reset();
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 10);
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), 5);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 1);
    EXPECT_GE(log.Warnings(), 1);

    if (broken != nullptr) run->DestroyImmediate(broken);
    LogLines lines;
    core::Saver::Instance()->SaveNow();
    EXPECT_EQ(lines.Count("SaveAllItems Ok..."), 1);
    EXPECT_EQ(Saved().save->text, "Game saved");
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 99);
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), -30);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 41);
}

INSTANTIATE_TEST_SUITE_P(SaveSections, FailedSaveTest,
                         ::testing::Values(Break::PlayersGame, Break::Buildings, Break::FullDisk),
                         [](const auto& info) {
                             return info.param == Break::PlayersGame ? "PlayersGame"
                                    : info.param == Break::Buildings ? "Buildings"
                                                                     : "FullDisk";
                         });

// A save file damaged between two runs: the next run plays on the last good save and
// tells the player so, once a run.
TEST_F(GameSaveTest, ADamagedSaveStartsOnTheLastGoodOneAndSaysSo) {
    Progress().scores = 321;
    Actions().LootTheItem(ItemType::Wood, 3);
    ASSERT_TRUE(Saved().SaveGame());
    run.reset();
    engine::Prefs::Close();
    {
        std::fstream f(PrefsFile(), std::ios::in | std::ios::out | std::ios::binary);
        f.put('Q');  // "SQLite format 3" no more
    }
    StartRun();
    EXPECT_EQ(Progress().scores, 321);
    EXPECT_EQ(Store().GetItemsCount(ItemType::Wood), 3);
    EXPECT_TRUE(Saved().save->Enabled());
    EXPECT_EQ(Saved().save->text.rfind("Your save was damaged; the last good save from ", 0), 0u) << Saved().save->text;
    EXPECT_EQ(Saved().save->text.find(engine::Prefs::Recovery().savedAt), 47u);
    EXPECT_EQ(log.Errors(), 1);

    Saved().save->SetEnabled(false);
    Saved().LoadAllItems();  // a scene that loads again in the same run
    EXPECT_FALSE(Saved().save->Enabled());
}

TEST_F(GameSaveTest, AutosaveComesAfter180SecondsOfPlayNotCountingPauses) {
    core::Saver* saver = core::Saver::Instance();
    EXPECT_EQ(&saver->GetSceneObject(), run->Find("AutoSaver"));
    engine::SceneObject* indicator = saver->indicator.Get();
    Progress().scores = 77;

    RunFrames(*run, 4 * 179, 0.25);  // 179 s of play
    EXPECT_FALSE(engine::Prefs::HasKey("scores"));
    Pause().Hold(core::PauseReason::Menu);
    RunFrames(*run, 4 * 60, 0.25);  // a paused minute
    EXPECT_FALSE(engine::Prefs::HasKey("scores"));
    Pause().Release(core::PauseReason::Menu);

    RunFrames(*run, 4, 0.25);  // the 180th second
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 77);
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_LT(saver->fillArea->fillAmount, 1.0f);
    EXPECT_TRUE(Saved().save->Enabled());  // the notice and the save bar show
    EXPECT_TRUE(Saved().savebar->GetSceneObject().ActiveSelf());

    // The indicator fills in one second of real time, also while paused ...
    Pause().Hold(core::PauseReason::Menu);
    RunFrames(*run, 4, 0.25);
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_FLOAT_EQ(saver->fillArea->fillAmount, 1.0f);
    EXPECT_TRUE(Saved().savebar->GetSceneObject().ActiveSelf());
    Pause().Release(core::PauseReason::Menu);  // ... leaving the pause takes the notice off
    EXPECT_FALSE(Saved().save->Enabled());
    RunFrames(*run, 4 * 4 + 1, 0.25);  // and the bar goes 4 s of play after the save
    EXPECT_FALSE(Saved().savebar->GetSceneObject().ActiveSelf());

    Progress().scores = 78;
    saver->isSaving = false;
    RunFrames(*run, 4 * 200, 0.25);
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 77);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameSaveTest, ReplayWipesTheWholeStoreAndStartsAFirstGame) {
    Progress().scores = 500;
    Actions().LootTheItem(ItemType::Wood, 3);
    Saved().SaveAllItems();
    const char* othersKeys[] = {"bd0t", "currentNum", "Mapa1", "param_level", "money", "w1", "gdpr"};
    for (const char* key : othersKeys) engine::Prefs::SetInt(key, 1);
    ASSERT_TRUE(engine::Prefs::HasKey("tutor_"));  // the intro was seen

    Saved().Replay();
    engine::Application::Quitting().Invoke();  // quitting before the reload must not undo the wipe
    for (const char* key : othersKeys) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    for (const char* key : {"tutor_", "scores", "item300", "item0", "PPX", "Health"}) {
        EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    }
    EXPECT_EQ(engine::Prefs::GetString("tutor"), "true");
    EXPECT_EQ(engine::Prefs::GetInt("t"), 1);

    RunFrames(*run, 6, 0.125);  // 0.75 s of real time: past the reload's wait
    EXPECT_EQ(run->ActiveSceneName(), "gameReloadScene");
    RunFrames(*run, 2, 0.125);  // the loader's first frame, then the game's
    EXPECT_EQ(run->ActiveSceneName(), "game");
    EXPECT_EQ(Progress().scores, 0);
    EXPECT_EQ(Store().GetItemsWithCount(), (std::vector<records::InventoryItem>{{ItemType::Fists, 1}}));
    EXPECT_EQ(engine::Prefs::GetInt("tutor_"), 1);  // the intro shows again
}

// Whatever ends or leaves a game saves it first, each as one transaction, so a
// restart finds the state the player left.
TEST_F(GameSaveTest, LeavingTheGameInAnyWaySavesItFirst) {
    assets.Write("scenes/menu.json", R"({"objects": []})");
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"quitting (window, SIGINT, SIGTERM)", [] { engine::Application::Quitting().Invoke(); }},
        {"going to the background", [] { engine::Application::GoingToBackground().Invoke(); }},
        {"the menu", [] { core::GameController::Instance()->LoadMenu(); }},
        {"a reload of the game", [this] {
             core::GameController::Instance()->RequestReload();
             RunFrames(*run, 6, 0.125);  // past the reload's 0.7 s of real time
         }},
    };
    int score = 100;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        StartRun();
        Progress().scores = ++score;
        Vitals().waterCurrent = 41.5f;
        Body().SetPosition({7.5f, 2.0f, -3.0f});
        w.leave();
        EXPECT_EQ(engine::Prefs::GetInt("scores"), score);
        EXPECT_EQ(engine::Prefs::GetInt("Water"), 41);
        EXPECT_EQ(engine::Prefs::GetInt("PPX"), 7);
    }
    EXPECT_EQ(log.Errors(), 0);
}

// A game scene left before its first frame (the menu hands straight on to the game,
// and the run ends) has not read the save: it must not write the scene's defaults over it.
TEST_F(GameSaveTest, AGameThatHasNotReadItsSaveDoesNotWriteOne) {
    Progress().scores = 55;
    Body().SetPosition({30.0f, 2.0f, 30.0f});
    ASSERT_TRUE(Saved().SaveGame());
    run.reset();
    run = std::make_unique<engine::Engine>();
    run->SetBuildList({"menu", "game", "gameReloadScene"});
    run->LoadSceneNow("game");
    engine::Application::Quitting().Invoke();
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 55);
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), 30);
}

// Saved values are checked as they are read: one out of range, of the wrong type or
// damaged is logged and replaced by its default, and the rest of the save still loads.
TEST_F(GameSaveTest, BadSavedValuesFallBackOneByOne) {
    const int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    const struct {
        const char* key;
        std::function<void()> write;
    } bad[] = {
        {"PPY", [=] { engine::Prefs::SetInt("PPY", kMax); }},
        {"PPX", [] { engine::Prefs::SetString("PPX", "far"); }},
        {"playerLVL", [=] { engine::Prefs::SetInt("playerLVL", kMin); }},
        {"playerXP", [] { engine::Prefs::SetInt("playerXP", -5); }},
        {"scores", [] { engine::Prefs::SetFloat("scores", 12.5f); }},
        {"item0", [=] { engine::Prefs::SetInt("item0", kMax); }},
        {"Health", [] { engine::Prefs::SetInt("Health", -50); }},
        {"Energy", [] { engine::Prefs::SetInt("Energy", 1000); }},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.key);
        // A good save of everything, then one value broken.
        Progress().scores = 300;
        Progress().playerLVL = 4;
        Vitals().healthCurrent = 60.0f;
        Vitals().energyCurrent = 70.0f;
        Body().SetPosition({12.0f, 3.0f, -4.0f});
        Actions().LootTheItem(ItemType::Wood, 2);
        ASSERT_TRUE(Saved().SaveAllItems());
        b.write();
        const int warnings = log.Warnings();
        StartRun();
        EXPECT_EQ(log.Warnings(), warnings + 1);
        const std::string key = b.key;
        const glm::vec3 p = Body().Position();
        // The broken value is its default ...
        if (key == "PPY" || key == "PPX") {
            EXPECT_NEAR(p.y, 1.0f, 0.01f) << "the body stays where the scene put it";
        } else {
            EXPECT_NEAR(p.x, 12.0f, 0.01f);
            EXPECT_NEAR(p.y, 4.0f, 0.01f);
        }
        EXPECT_EQ(Progress().playerLVL, key == "playerLVL" ? 1 : 4);
        EXPECT_EQ(Progress().scores, key == "scores" ? 0 : 300);
        EXPECT_EQ(Store().GetItemsCount(ItemType::Fists), 1);
        EXPECT_EQ(Store().GetItemsCount(ItemType::Wood), 2);
        EXPECT_FLOAT_EQ(Vitals().healthCurrent, key == "Health" ? 100.0f : 60.0f);
        EXPECT_FLOAT_EQ(Vitals().energyCurrent, key == "Energy" ? 100.0f : 70.0f);
        Store().RemoveItem(ItemType::Wood, 2);
    }
    EXPECT_EQ(log.Errors(), 0);
}

// Over an island, a saved spot off its edge is not used and one under its ground is lifted onto it.
TEST_F(GameSaveTest, ARestoredPlaceLiesOnTheIsland) {
    StandIn<records::Ground, FlatIsland>("Island");
    const struct {
        glm::vec3 saved;
        glm::vec3 restored;
    } cases[] = {
        {{20.0f, 30.0f, -40.0f}, {20.0f, 31.0f, -40.0f}},  // above the ground: one unit up, as ever
        {{20.0f, 2.0f, -40.0f}, {20.0f, 11.0f, -40.0f}},   // under it: on it
        {{500.0f, 30.0f, 0.0f}, {0.0f, 1.0f, 0.0f}},       // off the island: where the scene puts the body
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.x + c.saved.y);
        Body().SetPosition(c.saved);
        ASSERT_TRUE(Saved().SaveAllItems());
        StartRun();
        StandIn<records::Ground, FlatIsland>("Island");
        // The island of the next run is made after its first frame: load again with it there.
        Body().SetPosition({0.0f, 1.0f, 0.0f});
        Saved().LoadAllItems();
        const glm::vec3 p = Body().Position();
        EXPECT_NEAR(p.x, c.restored.x, 0.01f);
        EXPECT_NEAR(p.y, c.restored.y, 0.01f);
        EXPECT_NEAR(p.z, c.restored.z, 0.01f);
    }
}

}  // namespace

namespace {

// A place no whole number can hold (a body flung by a physics fault) is not saved as
// one: the last good save of it stays, with a warning naming the key.
void KeepWarning(engine::LogLevel level, const std::string& line, void* user) {
    if (level == engine::LogLevel::Warning) *static_cast<std::string*>(user) = line;
}

TEST_F(GameSaveTest, APlaceNoWholeNumberHoldsKeepsTheLastGoodOne) {
    std::string warning;
    engine::Log::SetListener(&KeepWarning, &warning);
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -1e30f};
    for (const float x : bad) {
        SCOPED_TRACE(x);
        Body().SetPosition({12.0f, 3.0f, -4.0f});
        ASSERT_TRUE(Saved().SaveAllItems());
        Body().SetPosition({x, 5.0f, -4.0f});
        const int warnings = log.Warnings();
        EXPECT_TRUE(Saved().SaveAllItems());
        EXPECT_EQ(log.Warnings(), warnings + 1);
        EXPECT_NE(warning.find("\"PPX\""), std::string::npos) << warning;
        EXPECT_EQ(engine::Prefs::GetInt("PPX"), 12);
        EXPECT_EQ(engine::Prefs::GetInt("PPY"), 5);  // the rest of the save goes on
    }
    engine::Log::SetListener(nullptr, nullptr);
}

}  // namespace
