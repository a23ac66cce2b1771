#include "core/SavedGame.h"

#include "core/ControllerPart.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerProgress.h"
#include "core/ItemActions.h"
#include "core/LootMemory.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "core/PlayerController.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "records/Vitals.h"
#include "engine/core/ClassRegistry.h"
#include "records/StatBar.h"

#include <glm/glm.hpp>

#include <string>

namespace core {
namespace {
constexpr const char* kBodyName = "FPSController";
constexpr const char* kDayClockName = "DayNightSurvival";
constexpr const char* kPlacementKeys[] = {"PPX", "PPY", "PPZ", "PRX", "PRY", "PRZ"};
constexpr int kDefaultVital = 100;
constexpr float kNoticeSeconds = 4.0f;

std::string ItemKey(records::ItemType it) { return "item" + std::to_string(static_cast<int>(it)); }

// Saved floats are whole numbers, cut toward zero.
void SetTruncated(const char* key, float value) { engine::Prefs::SetInt(key, static_cast<int>(value)); }

int IntOr(const char* key, int fallback) {
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : fallback;
}
}  // namespace

namespace {
engine::Ref<SavedGame>& Cached() {
    static engine::Ref<SavedGame> instance;
    return instance;
}
}  // namespace

ENGINE_COMPONENT(SavedGame, "SavedGame") {
    c.Field("savebar", &SavedGame::savebar);
    c.Field("save", &SavedGame::save);
    c.Method("SaveAllItems", &SavedGame::SaveAllItems);
    c.Method("NewLife", &SavedGame::NewLife);
    c.Method("Replay", &SavedGame::Replay);
}

SavedGame* SavedGame::Instance() { return FindOrAddControllerPart(Cached()); }

void SavedGame::OnCreate() {
    // Play running again puts the save notice away.
    pauseToken_ = GamePause::Instance()->PausedChanged.Add([this](bool paused) {
        if (!paused && save) save->SetEnabled(false);
    });
}

void SavedGame::OnDestroy() {
    if (GamePause* pause = GamePause::Find()) pause->PausedChanged.Remove(pauseToken_);
}

// ---------------------------------------------------------------- save

void SavedGame::SaveAllItems() {
    engine::Engine& e = engine::Engine::Get();
    engine::SceneObject* body = e.Find(kBodyName);
    records::Inventory* store = records::Inventory::PlayerInventory();
    // A save without the body, the vitals or the store would write defaults over
    // the player's real progress: keep the previous save instead.
    records::Vitals* vitals = records::Vitals::Find();
    if (body == nullptr || vitals == nullptr || store == nullptr) {
        engine::Log::ErrorAt(this, "Cannot save the game: no {0}",
                             body == nullptr ? "player's body" : vitals == nullptr ? "vitals" : "player's inventory store");
        return;
    }
    engine::PrefsBatch batch;  // all of it or none of it

    const glm::vec3 position = body->GetTransform().Position();
    const glm::vec3 angles = body->GetTransform().Euler();
    SetTruncated("PPX", position.x);
    SetTruncated("PPY", position.y);
    SetTruncated("PPZ", position.z);
    SetTruncated("PRX", angles.x);
    SetTruncated("PRY", angles.y);
    SetTruncated("PRZ", angles.z);

    const records::VitalValues current = vitals->Current();
    SetTruncated("Health", current.health);
    SetTruncated("Energy", current.energy);
    SetTruncated("Fullnes", current.fulness);
    const PlayerProgress* progress = PlayerProgress::Instance();
    engine::Prefs::SetInt("scores", progress->scores);
    engine::Prefs::SetInt("playerXP", progress->playerXP);
    engine::Prefs::SetInt("playerLVL", progress->playerLVL);

    if (engine::SceneObject* clockObject = e.Find(kDayClockName)) {
        for (engine::Component* c : clockObject->GetComponents<engine::Component>()) {
            if (auto* clock = dynamic_cast<records::DayClock*>(c)) {
                engine::Prefs::SetFloat("daytime", clock->DayTime());
                break;
            }
        }
    }

    if (savebar) savebar->SetMax(static_cast<int>(store->GetItems().size()));
    int n = 0;
    for (const records::ItemTypeEntry& entry : records::ItemTypeNames()) {  // ascending numbers
        if (savebar) savebar->SetCurrent(++n);
        SaveItem(entry.first);
    }
    LootMemory::Instance()->Save();  // pickups taken and containers' contents, in the same transaction
    engine::Log::Info("<color=green>SaveAllItems Ok...</color>");
}

void SavedGame::SaveItem(records::ItemType it) {
    const records::Inventory* store = records::Inventory::PlayerInventory();
    engine::Prefs::SetInt(ItemKey(it), store != nullptr ? store->GetItemsCount(it) : 0);
}

void SavedGame::ClearItem(records::ItemType it) { engine::Prefs::DeleteKey(ItemKey(it)); }

void SavedGame::ShowSaveNotice() {
    if (save) save->SetEnabled(true);
    if (savebar) savebar->GetSceneObject().SetActive(true);
    StartRoutine(offsave());
}

engine::Routine SavedGame::offsave() {
    co_await engine::WaitSeconds(kNoticeSeconds);
    if (save) save->SetEnabled(false);
    if (savebar) savebar->GetSceneObject().SetActive(false);
}

// ---------------------------------------------------------------- load

void SavedGame::LoadAllItems() {
    PlayerProgress* progress = PlayerProgress::Instance();
    progress->playerXP = IntOr("playerXP", 0);
    progress->playerLVL = IntOr("playerLVL", 1);
    progress->SetLevelThresholds(progress->playerLVL);
    progress->scores = IntOr("scores", 0);

    // Behind the fists of the first frame, in ascending numbers (fists stay at 1).
    for (const records::ItemTypeEntry& entry : records::ItemTypeNames()) LoadItem(entry.first);
    ItemActions::RefreshItemCountViews();

    bool placed = true;
    for (const char* key : kPlacementKeys) placed = placed && engine::Prefs::HasKey(key);
    engine::SceneObject* body = engine::Engine::Get().Find(kBodyName);
    if (placed && body != nullptr) {
        // One unit above the saved spot, so the body does not start inside the ground.
        body->GetTransform().SetPosition({static_cast<float>(engine::Prefs::GetInt("PPX")),
                                          static_cast<float>(engine::Prefs::GetInt("PPY") + 1),
                                          static_cast<float>(engine::Prefs::GetInt("PPZ"))});
        body->GetTransform().SetEuler({static_cast<float>(engine::Prefs::GetInt("PRX")),
                                       static_cast<float>(engine::Prefs::GetInt("PRY")),
                                       static_cast<float>(engine::Prefs::GetInt("PRZ"))});
    }

    if (records::Vitals* vitals = records::Vitals::Find()) {
        records::VitalValues v = vitals->Current();
        v.health = static_cast<float>(engine::Prefs::GetInt("Health", kDefaultVital));
        v.energy = static_cast<float>(engine::Prefs::GetInt("Energy", kDefaultVital));
        v.fulness = static_cast<float>(engine::Prefs::GetInt("Fullnes", kDefaultVital));
        vitals->SetCurrent(v);
    }
    engine::Log::Info("<color=green>LoadAllItems Ok...</color>");
}

void SavedGame::LoadItem(records::ItemType it) {
    const int count = engine::Prefs::GetInt(ItemKey(it), 0);
    if (count <= 0) return;
    // Counts as they were saved: a restored game is not a row of fresh pickups.
    if (records::Inventory* store = records::Inventory::PlayerInventory()) store->AddItem(it, count);
}

// ---------------------------------------------------------------- starting over

void SavedGame::NewLife() {
    if (records::Vitals* vitals = records::Vitals::Find()) {
        records::VitalValues v = vitals->Current();
        v.health = vitals->Max().health;
        vitals->SetCurrent(v);
    }
    GameController* gc = GameController::Instance();
    if (gc->playerController) gc->playerController->isActive = true;
    if (gc->ScreenLose) gc->ScreenLose->SetActive(false);
    GamePause::Instance()->Release(PauseReason::Outcome);
}

void SavedGame::Replay() {
    {
        engine::PrefsBatch batch;
        engine::Prefs::DeleteAll();  // every part's keys: buildings, map, menu, coins, purchases, consent
        engine::Prefs::SetString("tutor", "true");
        engine::Prefs::SetInt("t", 1);
    }
    GameController::Instance()->RequestReload();
}

}  // namespace core
