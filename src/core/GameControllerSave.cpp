// The game controller's save, load, new life and replay.
#include "core/GameController.h"
#include "core/GameLinks.h"
#include "core/Inventory.h"
#include "core/PlayerController.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "survival/PlayerData.h"
#include "survival/StatBar.h"

#include <glm/glm.hpp>

#include <string>

namespace core {
namespace {
constexpr const char* kBodyName = "FPSController";
constexpr const char* kDayClockName = "DayNightSurvival";
constexpr const char* kPlacementKeys[] = {"PPX", "PPY", "PPZ", "PRX", "PRY", "PRZ"};
constexpr int kDefaultVital = 100;
constexpr float kNoticeSeconds = 4.0f;

// The key carries the enum's number, not its name: type 7 is kept as "item7". Renumbering ItemType
// would make existing saves load their counts into other kinds.
std::string ItemKey(ItemType it) { return "item" + std::to_string(static_cast<int>(it)); }

// Saved floats are whole numbers, cut toward zero.
void SetTruncated(const char* key, float value) { engine::Prefs::SetInt(key, static_cast<int>(value)); }

int IntOr(const char* key, int fallback) {
    return engine::Prefs::HasKey(key) ? engine::Prefs::GetInt(key) : fallback;
}
}  // namespace

// ---------------------------------------------------------------- save

void GameController::SaveAllItems() {
    engine::Engine& e = engine::Engine::Get();
    engine::SceneObject* body = e.Find(kBodyName);
    Inventory* store = Inventory::PlayerInventory();
    // A save without the body, the vitals or the store would write defaults over
    // the player's real progress: keep the previous save instead.
    if (body == nullptr || !playerData || store == nullptr) {
        engine::Log::ErrorAt(this, "Cannot save the game: no {0}",
                             body == nullptr ? "player's body" : !playerData ? "vitals" : "player's inventory store");
        return;
    }
    engine::PrefsBatch batch;  // all of it or none of it

    // A body at 12.9, 3.6, -4.8 is stored as 12, 3, -4, so x and z come back up to almost one unit
    // nearer to zero.
    const glm::vec3 position = body->GetTransform().Position();
    const glm::vec3 angles = body->GetTransform().Euler();
    SetTruncated("PPX", position.x);
    SetTruncated("PPY", position.y);
    SetTruncated("PPZ", position.z);
    SetTruncated("PRX", angles.x);
    SetTruncated("PRY", angles.y);
    SetTruncated("PRZ", angles.z);

    SetTruncated("Health", playerData->healthCurrent);
    SetTruncated("Energy", playerData->energyCurrent);
    SetTruncated("Fullnes", playerData->fulnessCurrent);
    engine::Prefs::SetInt("scores", scores);
    engine::Prefs::SetInt("playerXP", playerXP);
    engine::Prefs::SetInt("playerLVL", playerLVL);

    // The first component that is a DayClock gives the time, whatever else sits on the object.
    // With no such object or clock, the old "daytime" value stays as it was.
    if (engine::SceneObject* clockObject = e.Find(kDayClockName)) {
        for (engine::Component* c : clockObject->GetComponents<engine::Component>()) {
            if (auto* clock = dynamic_cast<DayClock*>(c)) {
                engine::Prefs::SetFloat("daytime", clock->DayTime());
                break;
            }
        }
    }

    if (savebar) savebar->SetMax(static_cast<int>(store->GetItems().size()));
    int n = 0;
    // Goes through the known kinds rather than the store's contents, so a kind the player has used
    // up is written again and its old count does not come back on load.
    for (const ItemTypeEntry& entry : ItemTypeNames()) {  // ascending numbers
        if (savebar) savebar->SetCurrent(++n);
        SaveItem(entry.first);
    }
    engine::Log::Info("<color=green>SaveAllItems Ok...</color>");
}

void GameController::SaveItem(ItemType it) {
    const Inventory* store = Inventory::PlayerInventory();
    // A null store would write 0 over the saved count; SaveAllItems has ruled that out before it
    // calls this.
    engine::Prefs::SetInt(ItemKey(it), store != nullptr ? store->GetItemsCount(it) : 0);
}

void GameController::ClearItem(ItemType it) { engine::Prefs::DeleteKey(ItemKey(it)); }

void GameController::ShowSaveNotice() {
    if (save) save->SetEnabled(true);
    if (savebar) savebar->GetSceneObject().SetActive(true);
    StartRoutine(offsave());
}

// Runs as a coroutine, so ShowSaveNotice does not block for the four seconds. Both references are
// tested again after the wait, because their objects may be gone by then.
engine::Routine GameController::offsave() {
    co_await engine::WaitSeconds(kNoticeSeconds);
    if (save) save->SetEnabled(false);
    if (savebar) savebar->GetSceneObject().SetActive(false);
}

// ---------------------------------------------------------------- load

void GameController::LoadAllItems() {
    playerXP = IntOr("playerXP", 0);
    playerLVL = IntOr("playerLVL", 1);
    SetLevelThresholds(playerLVL);
    scores = IntOr("scores", 0);

    // Behind the fists of the first frame, in ascending numbers (fists stay at 1).
    for (const ItemTypeEntry& entry : ItemTypeNames()) LoadItem(entry.first);

    // One missing key is enough to leave the body where the scene put it, as on a first start.
    bool placed = true;
    for (const char* key : kPlacementKeys) placed = placed && engine::Prefs::HasKey(key);
    engine::SceneObject* body = engine::Engine::Get().Find(kBodyName);
    // A height of 3.6 was stored as 3 and comes back as 4; -2.6 was stored as -2 and comes back as
    // -1. The added unit thus also makes up for the cut, and the body never starts below its saved
    // height.
    if (placed && body != nullptr) {
        // One unit above the saved spot, so the body does not start inside the ground.
        body->GetTransform().SetPosition({static_cast<float>(engine::Prefs::GetInt("PPX")),
                                          static_cast<float>(engine::Prefs::GetInt("PPY") + 1),
                                          static_cast<float>(engine::Prefs::GetInt("PPZ"))});
        body->GetTransform().SetEuler({static_cast<float>(engine::Prefs::GetInt("PRX")),
                                       static_cast<float>(engine::Prefs::GetInt("PRY")),
                                       static_cast<float>(engine::Prefs::GetInt("PRZ"))});
    }

    // Each vital falls back to 100 by itself, so a save that lacks one key still restores the
    // other two.
    if (playerData) {
        playerData->healthCurrent = static_cast<float>(engine::Prefs::GetInt("Health", kDefaultVital));
        playerData->energyCurrent = static_cast<float>(engine::Prefs::GetInt("Energy", kDefaultVital));
        playerData->fulnessCurrent = static_cast<float>(engine::Prefs::GetInt("Fullnes", kDefaultVital));
    }
    engine::Log::Info("<color=green>LoadAllItems Ok...</color>");
}

void GameController::LoadItem(ItemType it) {
    // A missing key and a stored 0 both grant nothing. Positive counts go through LootTheItem, the
    // path a pickup takes too, instead of being set in the store directly.
    const int count = engine::Prefs::GetInt(ItemKey(it), 0);
    if (count > 0) LootTheItem(it, count);
}

// ---------------------------------------------------------------- starting over

void GameController::NewLife() {
    engine::Log::Info("QWE");
    // Only health is refilled here; energy and fullness are left alone and no saved value is read,
    // so the player goes on from the present state rather than from the last save.
    if (playerController && playerController->playerData) {
        playerController->playerData->healthCurrent = playerController->playerData->healthMax;
    }
    ShowJOY();
    engine::Time::SetScale(1.0f);
    if (playerController) playerController->isActive = true;
    if (ScreenLose) ScreenLose->SetActive(false);
    SetPause(false);
    engine::Log::Info("RELOAD");
}

// Wipes the saved values, then asks for a reload. The two flags must be written after DeleteAll,
// which would remove them, and the inner block ends the batch's life before the reload is
// requested.
void GameController::Replay() {
    {
        engine::PrefsBatch batch;
        engine::Prefs::DeleteAll();  // every part's keys: buildings, map, menu, coins, purchases, consent
        engine::Prefs::SetString("tutor", "true");
        engine::Log::Info("DELETOOL");
        engine::Prefs::SetInt("t", 1);
    }
    RequestReload();
}

}  // namespace core
