/*
 * Takes the player's damage, ends play with a win or a loss, and keeps the ammunition texts
 * current. GetHit only passes damage to the vitals; Death prepares the lose screen and hands over
 * to Lose, which like Win clears isActive and has Freeze show a screen and hold the game.
 * Separately, OnFrame brings the slot texts in line with the weapon rack. Services are looked up
 * at each use, so one that is missing is skipped or logged.
 */
#include "core/PlayerController.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/PlayerProgress.h"
#include "core/SaveKeys.h"
#include "records/GameLinks.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

#include <fmt/format.h>

#include <string>

namespace core {
namespace {
constexpr float kDimmedSlot = 0.6f;  // a carried weapon's text while another is held

// The game ends for now: nothing moves until a button of the screen says otherwise.
void Freeze(const engine::Ref<engine::SceneObject>& screen) {
    if (screen) screen->SetActive(true);
    if (GamePause* pause = services::Get<GamePause>()) pause->Hold(PauseReason::Outcome);  // the joystick goes with play
}
}  // namespace

ENGINE_COMPONENT(PlayerController, "PlayerController") {
    c.Field("getHitSound", &PlayerController::getHitSound);
    c.Field("isActive", &PlayerController::isActive);
    c.Field("money", &PlayerController::money);
    c.Field("wtxt", &PlayerController::wtxt);
    c.Method("GetHit", &PlayerController::GetHit);
    c.Method("Death", &PlayerController::Death);
    c.Method("Lose", &PlayerController::Lose);
    c.Method("Win", &PlayerController::Win);
    c.Method("HideGameGUI", &PlayerController::HideGameGUI);
    c.Method("UpdateWGUI", &PlayerController::UpdateWGUI);
}

void PlayerController::OnFirstFrame() {
    isActive = true;
    // A saved 0 stays 0, since only a missing key gives the starting coins.
    money = engine::Prefs::HasKey(save_keys::kMoney) ? engine::Prefs::GetInt(save_keys::kMoney) : kStartingMoney;
}

void PlayerController::GetHit(int damage) {
    if (getHitSound) getHitSound->Play();
    records::Vitals* vitals = services::Get<records::Vitals>();
    if (vitals == nullptr) {
        engine::Log::ErrorAt(this, "No vitals to take a hit of {0}", damage);
        return;
    }
    // The vitals expect a change rather than a damage, so a hit of 15 goes in as -15.
    vitals->ChangeHealth(-static_cast<float>(damage));
}

void PlayerController::Death() {
    isActive = false;
    GameController* gc = GameController::Instance();
    PlayerProgress* progress = services::Get<PlayerProgress>();
    if (gc != nullptr && progress != nullptr && gc->textToNewLife) {
        // The price is filled in before Lose shows its screen. PriceNewLife also stores the sum in
        // the progress.
        gc->textToNewLife->text = std::to_string(progress->PriceNewLife());
    }
    engine::Log::Warning("YOU DIE!");
    if (auto* sound = services::NamedPart<engine::AudioSource>(services::names::kSoundDie)) sound->Play();
    Lose();
}

void PlayerController::Lose() {
    isActive = false;
    engine::Log::Warning("YOU LOSE!");
    const GameController* gc = GameController::Instance();
    // Without a controller an empty reference goes in: Freeze then shows no screen but still holds
    // the game.
    Freeze(gc != nullptr ? gc->ScreenLose : engine::Ref<engine::SceneObject>());
}

void PlayerController::Win() {
    isActive = false;
    engine::Log::Warning("YOU WIN!");
    const GameController* gc = GameController::Instance();
    Freeze(gc != nullptr ? gc->ScreenWin : engine::Ref<engine::SceneObject>());
}

void PlayerController::HideGameGUI() {
    if (engine::SceneObject* gui = services::Named(services::names::kGameGui)) gui->SetActive(false);
}

records::WeaponSlots* PlayerController::WeaponRack() const { return services::Get<records::WeaponSlots>(); }

void PlayerController::WriteSlotText(const records::WeaponSlots& weapons, int slot) {
    // The slot number comes from the rack, not from this list, so it is checked against the list's
    // size; slots without ammunition have an empty reference.
    if (slot < 0 || slot >= static_cast<int>(wtxt.size()) || !wtxt[slot]) return;
    std::string text = fmt::format("{0}/{1}", weapons.BulletsInMag(slot), weapons.BulletsCarried(slot));
    // Runs each frame for the slots on show, so the text is assigned only when the rounds have
    // changed.
    if (wtxt[slot]->text != text) wtxt[slot]->text = std::move(text);
}

// Refreshes the selected slot's rounds alone, leaving which rows show and how bright to
// ShowSlotTexts.
void PlayerController::UpdateWGUI() {
    if (const records::WeaponSlots* weapons = WeaponRack()) WriteSlotText(*weapons, weapons->CurrentWeaponId());
}

void PlayerController::ShowSlotTexts() {
    const records::WeaponSlots* weapons = WeaponRack();
    if (weapons == nullptr) return;
    const int current = weapons->CurrentWeaponId();
    for (int slot = 0; slot < static_cast<int>(wtxt.size()); ++slot) {
        if (!wtxt[slot]) continue;
        engine::SceneObject& row = wtxt[slot]->GetSceneObject();
        // The selected slot shows even if the rack does not report it as carried.
        const bool shown = slot == current || weapons->Carries(slot);
        if (row.ActiveSelf() != shown) row.SetActive(shown);
        // A hidden row keeps its old text; it is written again in the same pass that shows it.
        if (!shown) continue;
        // Shots, reloads and pickups change the rounds between swaps.
        WriteSlotText(*weapons, slot);
        // The CanvasGroup is optional: a row without one shows at its own brightness.
        if (auto* group = row.GetComponent<engine::ui::CanvasGroup>()) group->alpha = slot == current ? 1.0f : kDimmedSlot;
    }
}

void PlayerController::OnFrame() { ShowSlotTexts(); }

}  // namespace core
