#include "core/SavedGame.h"

#include "services/GameServices.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerProgress.h"
#include "core/ItemActions.h"
#include "core/LootMemory.h"
#include "core/SaveKeys.h"
#include "core/SaveVersion.h"
#include "core/SavedValues.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "core/PlayerController.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "records/Vitals.h"
#include "records/WorldSave.h"
#include "engine/core/ClassRegistry.h"
#include "records/StatBar.h"
#include "engine/prefs/PreferenceStore.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <exception>
#include <functional>
#include <optional>

#include <string>

namespace core {
namespace {
constexpr float kNoticeSeconds = 4.0f;
constexpr const char* kSavedText = "Game saved";
constexpr const char* kNotSavedText = "The game was not saved: ";
constexpr const char* kSalvagedText = "Your save was damaged; what could still be read of it was loaded";
constexpr const char* kLostText = "Your save was damaged and could not be read; a new game was started";
constexpr float kNewLifeShare = 1.0f / 3.0f;  // of fullness and water, at least, in a new life

// What a saved value may be: anything else is logged and replaced by the default.
constexpr int kMaxScore = 2000000000;
constexpr int kMaxExperience = 1000000000;
constexpr int kMaxLevel = 1000;
constexpr int kMaxCoordinate = 100000;  // metres from the origin, when there is no island to ask

// Saved floats are whole numbers, cut toward zero. A value no whole number can hold
// (NaN, infinite, past int's range) is not written: the last good save of it stays.
void SetTruncated(std::string_view key, float value) {
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (std::isfinite(value) && std::fabs(value) <= kLimit) {
        engine::Prefs::SetInt(key, static_cast<int>(value));
        return;
    }
    engine::Log::Warning("\"{0}\" is {1}, which cannot be saved; the last saved value is kept", key, value);
}

// A saved whole number within [low, high]; none when it is missing, and none with
// a warning when it is of another type, damaged or out of range.
std::optional<int> SavedInt(std::string_view key, int low, int high) {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    const std::optional<int> v = engine::Prefs::ReadInt(key);
    if (v && *v >= low && *v <= high) return v;
    LogReplaced(key,
                v ? std::to_string(*v) + " (out of range, from " + std::to_string(low) + " to " + std::to_string(high) + ")"
                  : StoredValue(key) + " (not a whole number)",
                "its default");
    return std::nullopt;
}

int SavedIntOr(std::string_view key, int low, int high, int fallback) {
    return SavedInt(key, low, high).value_or(fallback);
}

}  // namespace

ENGINE_COMPONENT(SavedGame, "SavedGame") {
    c.Field("savebar", &SavedGame::savebar);
    c.Field("save", &SavedGame::save);
    c.Field("replayQuestion", &SavedGame::replayQuestion);
    c.Method("AskReplay", &SavedGame::AskReplay);
    c.Method("ConfirmReplay", &SavedGame::ConfirmReplay);
    c.Method("CancelReplay", &SavedGame::CancelReplay);
    c.Method("SaveAllItems", &SavedGame::SaveAllItems);
    c.Method("NewLife", &SavedGame::NewLife);
    c.Method("Replay", &SavedGame::Replay);
}

void SavedGame::OnCreate() {
    CheckSaveVersion();  // on creation: before the scene's parts read the store
    // Play running again puts the save notice away.
    if (GamePause* pause = services::Get<GamePause>()) {
        pauseToken_ = pause->PausedChanged.Add([this](bool paused) {
            if (!paused && save) save->SetEnabled(false);
        });
    }
    // Whatever ends the run saves first: quitting (window, SIGINT, SIGTERM), or a phone
    // sending the game to the background, where it may be stopped without another word.
    quitToken_ = engine::Application::Quitting().Add([this] { SaveGame(); });
    backgroundToken_ = engine::Application::GoingToBackground().Add([this] { SaveGame(); });
}

void SavedGame::OnDestroy() {
    if (GamePause* pause = services::Get<GamePause>()) pause->PausedChanged.Remove(pauseToken_);
    engine::Application::Quitting().Remove(quitToken_);
    engine::Application::GoingToBackground().Remove(backgroundToken_);
}

// ---------------------------------------------------------------- save

bool SavedGame::SaveGame() {
    if (startingOver_) return false;  // the wiped store stays wiped until the fresh game runs
    // The player's game and the buildings: all of it or none.
    const bool kept = Save([this] {
        std::string problem = WriteAllItems();
        if (problem.empty()) {
            if (auto* buildings = services::Get<records::BuildingSave>()) buildings->SaveAllBuilds();
        }
        return problem;
    });
    ShowSaveNotice();
    return kept;
}

bool SavedGame::SaveAllItems() {
    return Save([this] { return WriteAllItems(); });
}

bool SavedGame::Save(const std::function<std::string()>& write) {
    bool kept = false, outermost = true;
    std::string problem;
    try {
        engine::PrefsBatch batch;
        outermost = batch.Outermost();
        problem = write();
        kept = batch.End() && problem.empty();
    } catch (const std::exception& e) {
        problem = e.what();  // the batch rolled back on the way out
    }
    if (!kept && problem.empty()) {
        const std::string& reason = engine::Prefs::Status().reason;
        problem = !reason.empty() ? reason : "a part of it could not be written";
    }
    // Inside someone else's batch nothing is on the disk yet: the outermost one tells.
    if (!outermost && kept) return true;
    lastSaveProblem_ = kept ? "" : problem;
    if (kept) {
        engine::Log::Info("SaveAllItems Ok...");
    } else if (!loaded_) {
        engine::Log::InfoAt(this, "Not saved: {0}", problem);
    } else {
        engine::Log::WarningAt(this, "The game was not saved: {0}", problem);
    }
    return kept;
}

std::string SavedGame::WriteAllItems() {
    // A game that has not read its save yet (a scene quit or left in its very first
    // frame) holds the scene's defaults: writing them would lose the player's game.
    if (!loaded_) return "the saved game has not been read yet";
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    records::Inventory* store = records::Inventory::PlayerInventory();
    // A save without the body, the vitals or the store would write defaults over
    // the player's real progress: keep the previous save instead.
    records::Vitals* vitals = services::Get<records::Vitals>();
    if (body == nullptr || vitals == nullptr || store == nullptr) {
        const std::string problem = std::string("there is no ") +
                                    (body == nullptr ? "player's body" : vitals == nullptr ? "vitals" : "player's inventory store");
        engine::Log::ErrorAt(this, "Cannot save the game: {0}", problem);
        return problem;
    }
    engine::Prefs::SetInt(save_keys::kSaveVersion, save_keys::kCurrentSaveVersion);
    const glm::vec3 position = body->GetTransform().Position();
    const glm::vec3 angles = body->GetTransform().Euler();
    SetTruncated(save_keys::kPositionX, position.x);
    SetTruncated(save_keys::kPositionY, position.y);
    SetTruncated(save_keys::kPositionZ, position.z);
    SetTruncated(save_keys::kFacingX, angles.x);
    SetTruncated(save_keys::kFacingY, angles.y);
    SetTruncated(save_keys::kFacingZ, angles.z);
    // Coins picked up are kept with the game, as the coins that took them stay taken.
    if (const PlayerController* player = services::Get<PlayerController>()) {
        engine::Prefs::SetInt(save_keys::kMoney, player->money);
    }

    const records::VitalValues current = vitals->Current();
    // Cut toward zero, a living body under 1 health would come back dead on the next start.
    SetTruncated(save_keys::kHealth, current.health > 0.0f ? std::max(current.health, 1.0f) : 0.0f);
    SetTruncated(save_keys::kEnergy, current.energy);
    SetTruncated(save_keys::kFullness, current.fulness);
    // Not among the first keys: without them a reload refilled the flask and the lungs.
    SetTruncated(save_keys::kWater, current.water);
    SetTruncated(save_keys::kOxygen, current.oxygen);
    if (const PlayerProgress* progress = services::Get<PlayerProgress>()) {
        engine::Prefs::SetInt(save_keys::kScores, progress->scores);
        engine::Prefs::SetInt(save_keys::kPlayerXP, progress->playerXP);
        engine::Prefs::SetInt(save_keys::kPlayerLevel, progress->playerLVL);
    }

    if (const records::DayClock* clock = services::Get<records::DayClock>()) {
        engine::Prefs::SetFloat(save_keys::kDayTime, clock->DayTime());
        engine::Prefs::SetFloat(save_keys::kDayAngle, clock->DayAngle());  // the brightness alone cannot tell dusk from dawn
    }

    if (savebar) savebar->SetMax(static_cast<int>(store->GetItems().size()));
    int n = 0;
    for (const records::ItemTypeEntry& entry : records::ItemTypeNames()) {  // ascending numbers
        if (savebar) savebar->SetCurrent(++n);
        SaveItem(entry.first);
    }
    // Pickups taken and containers' contents, in the same transaction.
    if (LootMemory* memory = services::Get<LootMemory>()) memory->Save();
    for (records::WorldSave* part : engine::Engine::Get().FindAll<records::WorldSave>(true)) part->SaveWorld();
    return "";
}

void SavedGame::SaveItem(records::ItemType it) {
    const records::Inventory* store = records::Inventory::PlayerInventory();
    engine::Prefs::SetInt(save_keys::ItemKey(it), store != nullptr ? store->GetItemsCount(it) : 0);
}

void SavedGame::ClearItem(records::ItemType it) { engine::Prefs::DeleteKey(save_keys::ItemKey(it)); }

void SavedGame::ShowSaveNotice() {
    // A save the store did not keep says so and why, so the player does not trust it.
    const engine::SaveStatus& status = engine::Prefs::Status();
    const std::string problem = !lastSaveProblem_.empty() ? lastSaveProblem_ : status.reason;
    ShowNotice(problem.empty() ? std::string(kSavedText) : kNotSavedText + problem, true);
}

void SavedGame::ShowNotice(const std::string& text, bool withBar) {
    if (save) {
        save->text = text;
        save->SetEnabled(true);
    }
    if (savebar && withBar) savebar->GetSceneObject().SetActive(true);
    StartRoutine(offsave());
}

engine::Routine SavedGame::TellRecovery() {
    engine::PreferenceStore* store = engine::Prefs::Current();
    if (store->Recovery().told || store->Recovery().kind == engine::StoreRecovery::Kind::None) co_return;
    store->RecoveryTold();
    // Over the intro or the tutorial it would cover their text, and play starting takes the notice away.
    while (!GameIsRunning()) co_await engine::NextFrame();
    using Kind = engine::StoreRecovery::Kind;
    const engine::StoreRecovery& recovery = engine::Prefs::Recovery();
    const std::string text = recovery.kind == Kind::LastGood
                                 ? "Your save was damaged; the last good save from " + recovery.savedAt + " was loaded"
                             : recovery.kind == Kind::Salvaged ? std::string(kSalvagedText)
                                                               : std::string(kLostText);
    engine::Log::WarningAt(this, "{0}", text);
    ShowNotice(text, false);  // nothing is being saved: no save bar
}

engine::Routine SavedGame::offsave() {
    co_await engine::WaitSeconds(kNoticeSeconds);
    if (save) save->SetEnabled(false);
    if (savebar) savebar->GetSceneObject().SetActive(false);
}

// ---------------------------------------------------------------- load

void SavedGame::LoadAllItems() {
    // A hundred and more reads: inside one transaction the store is locked and checked once, not per key.
    engine::PrefsBatch batch;
    if (PlayerProgress* progress = services::Get<PlayerProgress>()) {
        progress->playerXP = SavedIntOr(save_keys::kPlayerXP, 0, kMaxExperience, 0);
        progress->playerLVL = SavedIntOr(save_keys::kPlayerLevel, 1, kMaxLevel, 1);
        progress->SetLevelThresholds(progress->playerLVL);
        progress->scores = SavedIntOr(save_keys::kScores, 0, kMaxScore, 0);
    }

    // Behind the fists of the first frame, in ascending numbers (fists stay at 1).
    for (const records::ItemTypeEntry& entry : records::ItemTypeNames()) LoadItem(entry.first);
    ItemActions::RefreshItemCountViews();

    if (engine::SceneObject* body = services::Get<services::PlayerBody>()) RestorePlacement(body->GetTransform());

    if (records::Vitals* vitals = services::Get<records::Vitals>()) {
        const records::VitalValues max = vitals->Max();
        records::VitalValues v = vitals->Current();  // full: the vitals fill themselves on creation
        const auto vital = [](std::string_view key, float maxValue, float current) {
            const int top = static_cast<int>(maxValue);
            return static_cast<float>(SavedIntOr(key, 0, top, static_cast<int>(current)));
        };
        v.health = vital(save_keys::kHealth, max.health, v.health);
        v.energy = vital(save_keys::kEnergy, max.energy, v.energy);
        v.fulness = vital(save_keys::kFullness, max.fulness, v.fulness);
        v.water = vital(save_keys::kWater, max.water, v.water);
        v.oxygen = vital(save_keys::kOxygen, max.oxygen, v.oxygen);
        vitals->SetCurrent(v);
    }
    loaded_ = true;
    engine::Log::Info("LoadAllItems Ok...");
    StartRoutine(TellRecovery());
}

void SavedGame::RestorePlacement(engine::Transform& body) {
    records::Ground* ground = services::Get<records::Ground>();
    const int reach = kMaxCoordinate;
    const std::optional<int> x = SavedInt(save_keys::kPositionX, -reach, reach),
                             y = SavedInt(save_keys::kPositionY, -reach, reach),
                             z = SavedInt(save_keys::kPositionZ, -reach, reach);
    if (!x || !y || !z) return;  // never saved, or not usable: where the scene put the body
    // One unit above the saved spot, so the body does not start inside the ground.
    glm::vec3 p(static_cast<float>(*x), static_cast<float>(*y) + 1.0f, static_cast<float>(*z));
    if (ground != nullptr) {
        if (!ground->Contains(p)) {
            engine::Log::WarningAt(this, "The saved position ({0}, {1}, {2}) is off the island; the game starts at "
                                         "the beginning instead", *x, *y, *z);
            return;
        }
        // Saved below the ground (a fall through it, a hand-edited save): stand on it.
        const float floor = ground->GroundHeight(p) + 1.0f;
        if (p.y < floor) p.y = floor;
    }
    body.SetPosition(p);
    const auto angle = [](std::string_view key) { return static_cast<float>(SavedIntOr(key, -360, 360, 0)); };
    body.SetEuler({angle(save_keys::kFacingX), angle(save_keys::kFacingY), angle(save_keys::kFacingZ)});
}

void SavedGame::LoadItem(records::ItemType it) {
    const std::string key = save_keys::ItemKey(it);
    int count = SavedIntOr(key, 0, std::numeric_limits<int>::max(), 0);
    // More than a store holds (a hand-edited save) is cut to the limit, not thrown away.
    if (count > records::kMaxItemCount) {
        LogReplaced(key, std::to_string(count) + " (more than a store holds)", std::to_string(records::kMaxItemCount));
        count = records::kMaxItemCount;
    }
    if (count <= 0) return;
    // Counts as they were saved: a restored game is not a row of fresh pickups.
    if (records::Inventory* store = records::Inventory::PlayerInventory()) store->AddItem(it, count);
}

// ---------------------------------------------------------------- starting over

void SavedGame::NewLife() {
    if (records::Vitals* vitals = services::Get<records::Vitals>()) {
        records::VitalValues v = vitals->Current();
        const records::VitalValues max = vitals->Max();
        v.health = max.health;
        // A life that starts starving or parched drains health from its first step: it
        // starts with a third of each, time enough to reach food and water.
        v.fulness = std::max(v.fulness, max.fulness * kNewLifeShare);
        v.water = std::max(v.water, max.water * kNewLifeShare);
        vitals->SetCurrent(v);
    }
    if (GameController* gc = GameController::Instance()) {
        if (gc->playerController) gc->playerController->isActive = true;
        if (gc->ScreenLose) gc->ScreenLose->SetActive(false);
    }
    if (GamePause* pause = services::Get<GamePause>()) pause->Release(PauseReason::Outcome);
}

void SavedGame::Replay() {
    {
        engine::PrefsBatch batch;
        engine::Prefs::DeleteAll();  // every part's keys: buildings, map, menu, coins, purchases, consent
        engine::Prefs::SetString(save_keys::kTutorialSeen, "true");
        engine::Prefs::SetInt(save_keys::kReplayed, 1);
    }
    startingOver_ = true;
    if (GameController* gc = GameController::Instance()) gc->RequestReload(false);
}

void SavedGame::AskReplay() {
    if (!replayQuestion) return;  // no way to ask: nothing is wiped unasked
    replayQuestion->SetActive(true);
    replayQuestion->GetTransform().SetAsLastSibling();  // over the screen that asked
}

void SavedGame::ConfirmReplay() {
    if (!ReplayAsked()) return;
    replayQuestion->SetActive(false);
    Replay();
}

void SavedGame::CancelReplay() {
    if (replayQuestion) replayQuestion->SetActive(false);
}

}  // namespace core
