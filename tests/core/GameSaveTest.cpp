// Saving and restoring the player's game: a save read back by a fresh run, a
// save that fails half-way, the autosave's clock, and starting over.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "core/Saver.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "records/ItemActionLinks.h"
#include "records/JournalLine.h"
#include "records/StatBar.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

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
};
class FailingBuildings : public engine::Component, public records::BuildingSave {
public:
    void SaveAllBuilds() override { throw std::runtime_error("the buildings broke"); }
};

// Stands in for the recipe widgets: counts how often it is told the player's counts changed.
class CountingView : public engine::Component, public records::ItemCountView {
public:
    void RefreshCounts() override { ++refreshes; }
    int refreshes = 0;
};
ENGINE_COMPONENT(CountingView, "TestCountingView") {}

// The game scene's parts that a save touches, in the game scene's order.
constexpr const char* kGameScene = R"({"objects": [
    {"name": "GameController", "components": [
        {"class": "GameController", "playerController": "@FPSController", "ScreenLose": "@ScreenLose"},
        {"class": "SavedGame", "savebar": "@SaveBar", "save": "@SaveNotice"},
        {"class": "PlayerData"}]},
    {"name": "FPSController", "position": [0, 1, 0], "components": [
        {"class": "Inventory", "isPlayerInventory": true}, {"class": "PlayerController"}, {"class": "Player"}]},
    {"name": "ScreenLose", "active": false},
    {"name": "RecipeCounts", "components": [{"class": "TestCountingView"}]},
    {"name": "SaveBar", "active": false, "components": [{"class": "StatBar"}]},
    {"name": "SaveNotice", "components": [{"class": "Text", "enabled": false, "text": "Game saved"}]},
    {"name": "AutoSaver", "components": [{"class": "Saver", "isSaving": true, "indicator": "@AutoSaver/Indicator",
                                          "fillArea": "@AutoSaver/Indicator"}],
     "children": [{"name": "Indicator", "active": false, "components": [{"class": "Image"}]}]}]})";

class GameSaveTest : public ::testing::Test {
protected:
    GameSaveTest() {
        assets.Write("scenes/game.json", kGameScene);
        engine::Prefs::Open(PrefsFile());
        engine::Prefs::SetInt("tutor_", 1);  // the intro was seen: play starts unpaused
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
    engine::Transform& Body() const { return run->Find("FPSController")->GetTransform(); }
    Inventory& Store() const { return *Inventory::PlayerInventory(); }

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
    core::PlayerProgress::Instance()->scores = 1234;
    core::PlayerProgress::Instance()->playerXP = 400;
    core::PlayerProgress::Instance()->playerLVL = 3;
    core::ItemActions::Instance()->LootTheItem(ItemType::Wood, 3);
    core::ItemActions::Instance()->LootTheItem(ItemType::Stone, 2);
    core::SavedGame::Instance()->SaveAllItems();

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
    EXPECT_EQ(written, 109);
    EXPECT_EQ(nonZero, 3);
    EXPECT_EQ(engine::Prefs::GetInt("item0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 3);
    EXPECT_EQ(core::SavedGame::Instance()->savebar->pmax, 3);  // the kinds held, fists included

    std::vector<std::string> journal;
    records::JournalLine::SetWriter([&journal](const std::string& text, bool) { journal.push_back(text); });
    StartRun();
    records::JournalLine::SetWriter(nullptr);
    // The restored counts are not fresh pickups: only the first frame's fists are
    // announced, and the recipe widgets hear of the restore once, not once a kind.
    EXPECT_EQ(journal, (std::vector<std::string>{"You picked up a Fists"}));
    EXPECT_EQ(run->FindFirst<CountingView>()->refreshes, 2);  // the fists' grant, then the restore
    const glm::vec3 p = Body().Position();
    EXPECT_FLOAT_EQ(p.x, 12.0f);
    EXPECT_NEAR(p.y, 4.0f, 0.01f);  // one unit above the saved spot (nothing here to fall onto)
    EXPECT_FLOAT_EQ(p.z, -4.0f);
    EXPECT_NEAR(Body().Euler().y, 271.0f, 0.01f);
    EXPECT_NEAR(Vitals().healthCurrent, 55.0f, 0.05f);
    EXPECT_NEAR(Vitals().energyCurrent, 40.0f, 0.05f);
    EXPECT_NEAR(Vitals().fulnessCurrent, 70.0f, 0.05f);
    EXPECT_NEAR(Vitals().oxygenCurrent, 100.0f, 0.05f);  // not saved: full again
    EXPECT_EQ(core::PlayerProgress::Instance()->scores, 1234);
    EXPECT_EQ(core::PlayerProgress::Instance()->playerXP, 400);
    EXPECT_EQ(core::PlayerProgress::Instance()->playerLVL, 3);
    EXPECT_EQ(core::PlayerProgress::Instance()->playerXPtogetLVL, 375);
    EXPECT_EQ(core::PlayerProgress::Instance()->playerXPtogetLVLprev, 150);
    // Fists from the first frame, counted once, then the saved kinds in ascending numbers.
    EXPECT_EQ(Store().GetItemsWithCount(), (std::vector<records::InventoryItem>{
                                               {ItemType::Fists, 1}, {ItemType::Wood, 3}, {ItemType::Stone, 2}}));
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameSaveTest, APartialPlacementLeavesTheBodyWhereTheSceneHasIt) {
    for (const char* key : {"PPX", "PPY", "PPZ", "PRX", "PRY"}) engine::Prefs::SetInt(key, 50);
    StartRun();
    EXPECT_NEAR(Body().Position().x, 0.0f, 0.01f);
    EXPECT_NEAR(Body().Euler().y, 0.0f, 0.01f);
}

// A save that breaks half-way leaves the previous one whole, and the next save works.
class FailedSaveTest : public GameSaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FailedSaveTest, KeepsThePreviousSaveWhole) {
    const bool inThePlayersPart = GetParam();
    core::PlayerProgress::Instance()->scores = 10;
    Body().SetPosition({5.0f, 1.0f, 5.0f});
    core::ItemActions::Instance()->LootTheItem(ItemType::Wood, 1);
    core::Saver::Instance()->SaveNow();
    ASSERT_EQ(engine::Prefs::GetInt("scores"), 10);

    engine::SceneObject* breaker = run->CreateObject("DayNightSurvival");
    engine::Component* broken = inThePlayersPart ? static_cast<engine::Component*>(breaker->AddComponent<FailingClock>())
                                                 : breaker->AddComponent<FailingBuildings>();
    core::PlayerProgress::Instance()->scores = 99;
    Body().SetPosition({-30.0f, 1.0f, 8.0f});
    core::ItemActions::Instance()->LootTheItem(ItemType::Wood, 4);
    core::Saver::Instance()->SaveNow();
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 10);
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), 5);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 1);
    EXPECT_GE(log.Warnings(), 1);

    run->DestroyImmediate(broken);
    core::Saver::Instance()->SaveNow();
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 99);
    EXPECT_EQ(engine::Prefs::GetInt("PPX"), -30);
    EXPECT_EQ(engine::Prefs::GetInt("item300"), 5);
}

INSTANTIATE_TEST_SUITE_P(SaveSections, FailedSaveTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "PlayersGame" : "Buildings"; });

TEST_F(GameSaveTest, AutosaveComesAfter180SecondsOfPlayNotCountingPauses) {
    core::Saver* saver = core::Saver::Instance();
    EXPECT_EQ(&saver->GetSceneObject(), run->Find("AutoSaver"));
    engine::SceneObject* indicator = saver->indicator.Get();
    core::PlayerProgress::Instance()->scores = 77;

    RunFrames(*run, 4 * 179, 0.25);  // 179 s of play
    EXPECT_FALSE(engine::Prefs::HasKey("scores"));
    core::GamePause::Instance()->Hold(core::PauseReason::Menu);
    RunFrames(*run, 4 * 60, 0.25);  // a paused minute
    EXPECT_FALSE(engine::Prefs::HasKey("scores"));
    core::GamePause::Instance()->Release(core::PauseReason::Menu);

    RunFrames(*run, 4, 0.25);  // the 180th second
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 77);
    EXPECT_TRUE(indicator->ActiveSelf());
    EXPECT_LT(saver->fillArea->fillAmount, 1.0f);
    EXPECT_TRUE(core::SavedGame::Instance()->save->Enabled());  // the notice and the save bar show
    EXPECT_TRUE(core::SavedGame::Instance()->savebar->GetSceneObject().ActiveSelf());

    // The indicator fills in one second of real time, also while paused ...
    core::GamePause::Instance()->Hold(core::PauseReason::Menu);
    RunFrames(*run, 4, 0.25);
    EXPECT_FALSE(indicator->ActiveSelf());
    EXPECT_FLOAT_EQ(saver->fillArea->fillAmount, 1.0f);
    EXPECT_TRUE(core::SavedGame::Instance()->savebar->GetSceneObject().ActiveSelf());
    core::GamePause::Instance()->Release(core::PauseReason::Menu);  // ... leaving the pause takes the notice off
    EXPECT_FALSE(core::SavedGame::Instance()->save->Enabled());
    RunFrames(*run, 4 * 4 + 1, 0.25);  // and the bar goes 4 s of play after the save
    EXPECT_FALSE(core::SavedGame::Instance()->savebar->GetSceneObject().ActiveSelf());

    core::PlayerProgress::Instance()->scores = 78;
    saver->isSaving = false;
    RunFrames(*run, 4 * 200, 0.25);
    EXPECT_EQ(engine::Prefs::GetInt("scores"), 77);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(GameSaveTest, ReplayWipesTheWholeStoreAndStartsAFirstGame) {
    core::PlayerProgress::Instance()->scores = 500;
    core::ItemActions::Instance()->LootTheItem(ItemType::Wood, 3);
    core::SavedGame::Instance()->SaveAllItems();
    const char* othersKeys[] = {"bd0t", "currentNum", "Mapa1", "param_level", "money", "w1", "gdpr", "tutor_"};
    for (const char* key : othersKeys) engine::Prefs::SetInt(key, 1);

    core::SavedGame::Instance()->Replay();
    for (const char* key : othersKeys) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    for (const char* key : {"scores", "item300", "item0", "PPX", "Health"}) EXPECT_FALSE(engine::Prefs::HasKey(key)) << key;
    EXPECT_EQ(engine::Prefs::GetString("tutor"), "true");
    EXPECT_EQ(engine::Prefs::GetInt("t"), 1);

    RunFrames(*run, 6, 0.125);  // 0.75 s of real time: past the reload's wait
    EXPECT_EQ(run->ActiveSceneName(), "gameReloadScene");
    RunFrames(*run, 2, 0.125);  // the loader's first frame, then the game's
    EXPECT_EQ(run->ActiveSceneName(), "game");
    EXPECT_EQ(core::PlayerProgress::Instance()->scores, 0);
    EXPECT_EQ(Store().GetItemsWithCount(), (std::vector<records::InventoryItem>{{ItemType::Fists, 1}}));
    EXPECT_EQ(engine::Prefs::GetInt("tutor_"), 1);  // the intro shows again
}

}  // namespace
