#pragma once
// The player's five vitals (health, energy, fullness, oxygen and water) with
// their limits and per-second rates. The game controller advances them once a
// physics step; an empty stomach, lungs or flask costs health, hunger is told
// in the loot journal, and health at zero runs the player's death. It also
// carries a little player state other components read: the state of play,
// the current weapon slot and the kill counts.

#include "records/GameState.h"
#include "records/Vitals.h"
#include "records/ItemType.h"
#include "records/CraftingRecipe.h"
#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {
class Animator;
}

namespace records {
class StatBar;
}

namespace survival {

class PlayerData : public engine::Component, public records::Vitals {
public:
    // The scene's vitals, or none.
    static PlayerData* Instance();

    // Whether the player's head is under water; written by the underwater view.
    bool headUnderWater = false;
    engine::Ref<engine::Animator> redEffectAnimator;  // triggers "AnimateRed" and "AnimateGreen"
    int numberofweapon = 0;                            // slot in the weapon controller
    records::ItemType typeofitem = records::ItemType::Fists;
    records::RecipeList recList = records::RecipeList::Main;  // the recipes listed; a crafting area changes it

    bool useEnergy = true;
    float energyRegenPerSecond = 2.0f;
    bool useFulness = true;
    float fulnessRegenPerSecond = -0.2f;
    float hungryModifier = 0.3f;  // fraction of fulnessMax below which the player is hungry
    std::string hungryText = "I am hungry";
    float hungryTime = 20.0f;     // seconds between hunger lines
    float hungryTimer = 0.0f;     // count-down to the next one
    bool useOxygen = true;
    float oxygenUnderRegenPerSecond = -3.0f;
    float oxygenOverRegenPerSecond = 11.0f;
    bool useWater = true;
    float waterRegenPerSecond = -0.2f;

    float healthMax = 100.0f, healthCurrent = 0.0f;
    float energyMax = 100.0f, energyCurrent = 0.0f;
    float fulnessMax = 100.0f, fulnessCurrent = 0.0f;
    float oxygenMax = 100.0f, oxygenCurrent = 0.0f;
    float waterMax = 100.0f, waterCurrent = 0.0f;

    engine::Ref<records::StatBar> barHealth, barEnergy, barFulness, barOxygen, barWater;  // the water bar may be absent
    engine::Ref<records::StatBar> barHPobj;  // health of whatever was hit last
    // Kills per animal kind (keyed by the kind's number); the animals fill it in.
    std::map<int, int> counterKilled;

    // Play or Pause, as the game's pause owner says; the vitals do not regenerate while paused.
    records::GameState gameState() const;

    // One physics step of the vitals (run by the vitals' own physics step).
    void UpdateStats();

    void ChangeHealth(float amount) override;
    void ChangeEnergy(float amount);
    void ChangeFulness(float amount);
    void ChangeOxygen(float amount);
    void ChangeWater(float amount);
    void ChangeStats(float health, float energy, float fulness, float oxygen, float water) override;

    records::VitalValues Current() const override;
    records::VitalValues Max() const override;
    // The lowest each vital has been at the end of a physics step since the scene began.
    const records::VitalValues& Lowest() const { return lowest_; }
    void SetCurrent(const records::VitalValues& values) override;

    // Clamp one value and redraw its bar.
    void UpdateHealth();
    void UpdateEnergy();
    void UpdateFulness();
    void UpdateOxygen();
    void UpdateWater();
    void UpdateHpObh(int health);
    // The bar of whatever was hit last shows `current` of `max` (a max of 0 or less
    // keeps the one it had) for `seconds`, then hides itself.
    void ShowTargetBar(int current, int max, int seconds);
    void HideTargetBar() override;

    // Changes per physics step, computed on first use and cached.
    float energyRegenModifier();
    float fulnessRegenModifier();
    float oxygenUnderRegenModifier();
    float oxygenOverRegenModifier();
    float waterRegenModifier();

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    float energyRegenStore = 0.0f;
    float fulnessRegenStore = 0.0f;
    float oxygenUnderRegenStore = 0.0f;
    float oxygenOverRegenStore = 0.0f;
    float waterRegenStore = 0.0f;
    records::VitalValues lowest_;
};

}  // namespace survival
