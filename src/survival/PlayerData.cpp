/*
 * Keeps the vitals as raw floats that are changed first and clamped afterwards. Each physics step
 * adds the regeneration while play runs, charges any shortfall below zero to health, then clamps,
 * redraws the bars and notes the minima. The Change methods follow the same order for single gains
 * and losses, and their health costs go through ChangeHealth, which also plays the flash.
 * UpdateHealth is where death is detected, so health written directly is still checked on the next
 * step.
 */
#include "survival/PlayerData.h"

#include "core/GamePause.h"
#include "core/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "records/JournalLine.h"
#include "records/PlayerOutcome.h"
#include "records/StatBar.h"
#include "services/GameServices.h"

#include <algorithm>


namespace survival {
namespace {
// The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when the bounds
// cross; a negative maximum therefore gives 0.
void Clamp(float& value, float max) { value = std::clamp(value, 0.0f, std::max(max, 0.0f)); }

// The bar gets the value with its fraction dropped, so health of 0.9 is drawn as 0 although the
// player is still alive.
void Redraw(const engine::Ref<records::StatBar>& bar, float current) {
    if (bar) bar->SetCurrent(static_cast<int>(current));
}

void SetUpBar(const engine::Ref<records::StatBar>& bar, float max, float current) {
    if (!bar) return;
    // A maximum below 1 truncates to 0 and is not sent, so the bar keeps its own. The maximum goes
    // before the value because the bar clamps to the maximum it has.
    if (static_cast<int>(max) > 0) bar->SetMax(static_cast<int>(max));
    bar->SetCurrent(static_cast<int>(current));
}

// The per-step change of a per-second rate, worked out the first time it is asked for.
float PerStep(float& store, float perSecond) {
    // Zero means "not worked out yet". Once a non-zero step is stored, later changes to the rate
    // have no effect; a rate of 0 is worked out again on each call. At 2 per second and a step of
    // 0.02 s the result is 0.04.
    if (store == 0.0f) store = perSecond * engine::Time::FixedStep();
    return store;
}
}  // namespace

// A vital's maximum: past it the saved whole numbers could not hold the vital.
constexpr double kLargestVital = 1000000.0;

ENGINE_COMPONENT(PlayerData, "PlayerData") {
    c.Field("redEffectAnimator", &PlayerData::redEffectAnimator);
    c.Field("numberofweapon", &PlayerData::numberofweapon);
    c.Field("typeofitem", &PlayerData::typeofitem);
    c.Field("recList", &PlayerData::recList);
    c.Field("useEnergy", &PlayerData::useEnergy);
    c.Field("energyRegenPerSecond", &PlayerData::energyRegenPerSecond);
    c.Field("useFulness", &PlayerData::useFulness);
    c.Field("fulnessRegenPerSecond", &PlayerData::fulnessRegenPerSecond);
    c.Field("hungryModifier", &PlayerData::hungryModifier);
    c.Field("hungryText", &PlayerData::hungryText);
    c.Field("hungryTime", &PlayerData::hungryTime);
    c.Field("hungryTimer", &PlayerData::hungryTimer);
    c.Field("useOxygen", &PlayerData::useOxygen);
    c.Field("oxygenUnderRegenPerSecond", &PlayerData::oxygenUnderRegenPerSecond);
    c.Field("oxygenOverRegenPerSecond", &PlayerData::oxygenOverRegenPerSecond);
    c.Field("useWater", &PlayerData::useWater);
    c.Field("waterRegenPerSecond", &PlayerData::waterRegenPerSecond);
    c.Field("healthMax", &PlayerData::healthMax, engine::Above(0, kLargestVital));
    c.Field("energyMax", &PlayerData::energyMax, engine::Above(0, kLargestVital));
    c.Field("fulnessMax", &PlayerData::fulnessMax, engine::Above(0, kLargestVital));
    c.Field("oxygenMax", &PlayerData::oxygenMax, engine::Above(0, kLargestVital));
    c.Field("waterMax", &PlayerData::waterMax, engine::Above(0, kLargestVital));
    c.Field("barHealth", &PlayerData::barHealth);
    c.Field("barEnergy", &PlayerData::barEnergy);
    c.Field("barFulness", &PlayerData::barFulness);
    c.Field("barOxygen", &PlayerData::barOxygen);
    c.Field("barWater", &PlayerData::barWater);
    c.Field("barHPobj", &PlayerData::barHPobj);
    c.Method("ChangeHealth", &PlayerData::ChangeHealth);
    c.Method("ChangeEnergy", &PlayerData::ChangeEnergy);
    c.Method("ChangeFulness", &PlayerData::ChangeFulness);
    c.Method("ChangeOxygen", &PlayerData::ChangeOxygen);
    c.Method("ChangeWater", &PlayerData::ChangeWater);
    c.Method("UpdateHpObh", &PlayerData::UpdateHpObh);
}

PlayerData* PlayerData::Instance() { return services::Get<PlayerData>(); }

// ---------------------------------------------------------------- lifecycle

// A second one in the scene is the wiring's error; it still sets itself up and runs.
void PlayerData::OnCreate() {
    healthCurrent = healthMax;
    energyCurrent = energyMax;
    fulnessCurrent = fulnessMax;
    oxygenCurrent = oxygenMax;
    waterCurrent = waterMax;
    SetUpBar(barHealth, healthMax, healthCurrent);
    SetUpBar(barEnergy, energyMax, energyCurrent);
    SetUpBar(barFulness, fulnessMax, fulnessCurrent);
    SetUpBar(barOxygen, oxygenMax, oxygenCurrent);
    SetUpBar(barWater, waterMax, waterCurrent);
    // The minima start from the full vitals, so the first comparison in UpdateStats is against
    // real values.
    lowest_ = Current();
}

void PlayerData::OnPhysicsStep() { UpdateStats(); }

// A scene with no pause owner counts as playing, so its vitals still run.
records::GameState PlayerData::gameState() const {
    const core::GamePause* pause = services::Get<core::GamePause>();
    return pause != nullptr ? pause->State() : records::GameState::Play;
}

records::VitalValues PlayerData::Current() const {
    return {healthCurrent, energyCurrent, fulnessCurrent, oxygenCurrent, waterCurrent};
}

records::VitalValues PlayerData::Max() const { return {healthMax, energyMax, fulnessMax, oxygenMax, waterMax}; }

// Only stores the values: no clamp, no redraw and no death check. The next physics step does all
// three, so a value out of range stays visible through Current until then.
void PlayerData::SetCurrent(const records::VitalValues& v) {
    healthCurrent = v.health;
    energyCurrent = v.energy;
    fulnessCurrent = v.fulness;
    oxygenCurrent = v.oxygen;
    waterCurrent = v.water;
}

// ---------------------------------------------------------------- the physics step

void PlayerData::UpdateStats() {
    // Done outside the play check, so health set through SetCurrent is clamped and drawn in a
    // paused step too.
    UpdateHealth();
    if (gameState() == records::GameState::Play) {
        if (useEnergy) energyCurrent += energyRegenModifier();
        // Below zero, what is missing comes off health at the same rate.
        if (useFulness) {
            fulnessCurrent += fulnessRegenModifier();
            // The test needs the value before UpdateFulness clamps it. At 0, with -0.2 per second
            // and a step of 0.02 s, it falls to -0.004, health loses 0.004, and the clamp puts it
            // back to 0. Without that clamp the shortfall would grow, and cost more, on each step.
            if (fulnessCurrent < 0.0f) ChangeHealth(fulnessCurrent);
        }
        if (useOxygen) {
            oxygenCurrent += headUnderWater ? oxygenUnderRegenModifier() : oxygenOverRegenModifier();
            if (oxygenCurrent < 0.0f) ChangeHealth(oxygenCurrent);
        }
        if (useWater) {
            waterCurrent += waterRegenModifier();
            if (waterCurrent < 0.0f) ChangeHealth(waterCurrent);
        }
    }
    UpdateEnergy();
    UpdateFulness();
    UpdateOxygen();
    UpdateWater();
    const records::VitalValues now = Current();
    // Taken after the clamps, so an overdrawn vital counts as 0, not as a negative minimum.
    lowest_ = {std::min(lowest_.health, now.health), std::min(lowest_.energy, now.energy),
               std::min(lowest_.fulness, now.fulness), std::min(lowest_.oxygen, now.oxygen),
               std::min(lowest_.water, now.water)};
}

float PlayerData::energyRegenModifier() { return PerStep(energyRegenStore, energyRegenPerSecond); }
float PlayerData::fulnessRegenModifier() { return PerStep(fulnessRegenStore, fulnessRegenPerSecond); }
float PlayerData::oxygenUnderRegenModifier() { return PerStep(oxygenUnderRegenStore, oxygenUnderRegenPerSecond); }
float PlayerData::oxygenOverRegenModifier() { return PerStep(oxygenOverRegenStore, oxygenOverRegenPerSecond); }
float PlayerData::waterRegenModifier() { return PerStep(waterRegenStore, waterRegenPerSecond); }

// ---------------------------------------------------------------- changes

void PlayerData::ChangeHealth(float amount) {
    // The requested amount picks the flash, not the change that survives the clamp: healing at
    // full health still plays green, and 0 plays neither.
    if (redEffectAnimator) {
        if (amount < 0.0f) redEffectAnimator->SetTrigger("AnimateRed");
        else if (amount > 0.0f) redEffectAnimator->SetTrigger("AnimateGreen");
    }
    healthCurrent += amount;
    UpdateHealth();
}

void PlayerData::ChangeEnergy(float amount) {
    if (!useEnergy) return;
    energyCurrent += amount;
    UpdateEnergy();
}

// A loss that runs a value below zero also costs its whole amount in health.
void PlayerData::ChangeFulness(float amount) {
    if (!useFulness) return;
    fulnessCurrent += amount;
    // Must come before UpdateFulness, whose clamp would hide the shortfall. With 5 left, a change
    // of -20 gives -15, so health loses the full 20 and fullness ends at 0.
    if (amount < 0.0f && fulnessCurrent < 0.0f) ChangeHealth(amount);
    UpdateFulness();
}

void PlayerData::ChangeOxygen(float amount) {
    if (!useOxygen) return;
    oxygenCurrent += amount;
    if (amount < 0.0f && oxygenCurrent < 0.0f) ChangeHealth(amount);
    UpdateOxygen();
}

void PlayerData::ChangeWater(float amount) {
    if (!useWater) return;
    waterCurrent += amount;
    if (amount < 0.0f && waterCurrent < 0.0f) ChangeHealth(amount);
    UpdateWater();
}

void PlayerData::ChangeStats(float health, float energy, float fulness, float oxygen, float water) {
    // Health goes first, so its gain is clamped before the other losses are charged. With health
    // 95 of 100 and fullness 5, a health gain of 10 and a fullness loss of 20 give 100, then 80;
    // the other order would give 75, then 85.
    ChangeHealth(health);  // even 0: it re-checks for death
    if (useEnergy) {
        energyCurrent += energy;
        UpdateEnergy();
    }
    ChangeFulness(fulness);
    ChangeOxygen(oxygen);
    ChangeWater(water);
}

// ---------------------------------------------------------------- clamps and bars

void PlayerData::UpdateHealth() {
    Clamp(healthCurrent, healthMax);
    Redraw(barHealth, healthCurrent);
    // While time is stopped the death waits. The check is repeated on each physics step, so it
    // runs once time moves again.
    if (healthCurrent <= 0.0f && engine::Time::Scale() > 0.0f) {
        // The death switches the outcome off, so it runs once per life.
        records::PlayerOutcome* outcome = services::Get<records::PlayerOutcome>();
        if (outcome != nullptr && outcome->IsActive()) outcome->Death();
    }
}

void PlayerData::UpdateEnergy() {
    Clamp(energyCurrent, energyMax);
    Redraw(barEnergy, energyCurrent);
}

void PlayerData::UpdateFulness() {
    Clamp(fulnessCurrent, fulnessMax);
    // With the defaults the player is hungry below 30 of 100. The timer starts at 0, so the first
    // line comes at once and the next after 20 seconds. Eating does not reset the timer: the count
    // only stops, and goes on from there at the next hunger.
    if (fulnessCurrent < hungryModifier * fulnessMax) {
        hungryTimer -= engine::Time::FixedStep();
        if (hungryTimer <= 0.0f) {
            records::JournalLine::Add(hungryText, true);
            hungryTimer = hungryTime;
        }
    }
    Redraw(barFulness, fulnessCurrent);
}

void PlayerData::UpdateOxygen() {
    Clamp(oxygenCurrent, oxygenMax);
    Redraw(barOxygen, oxygenCurrent);
}

void PlayerData::UpdateWater() {
    Clamp(waterCurrent, waterMax);
    Redraw(barWater, waterCurrent);
}

void PlayerData::HideTargetBar() {
    if (barHPobj) barHPobj->GetSceneObject().SetActive(false);
}

void PlayerData::ShowTargetBar(int current, int max, int seconds) {
    if (!barHPobj) return;
    // HideTargetBar switches the whole object off, so it has to be switched on again here.
    barHPobj->GetSceneObject().SetActive(true);
    // The maximum first: the bar clamps to the one it had, perhaps another target's.
    barHPobj->SetMax(max);
    barHPobj->SetCurrent(current);
    barHPobj->Activebar(seconds);
}

// Sends only the new value; the bar's maximum and how long it shows are set by ShowTargetBar.
void PlayerData::UpdateHpObh(int health) {
    if (barHPobj) barHPobj->SetCurrent(health);
}

}  // namespace survival
