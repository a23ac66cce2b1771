#pragma once
// A coin lying on the island, bobbing and spinning. The player's body walking
// into it (only the object named "FPSController": not its loot reach, not an
// animal) adds `addMoney` to the player's coins, plays "sndCoin" and takes it
// away; a coin taken stays taken in the save, as a pickup does.

#include "engine/core/Component.h"
#include "records/Bob.h"

namespace shop {

class Coin : public engine::Component {
public:
    static constexpr float kBobHeight = 0.125f;
    static constexpr float kBobRate = 2.0f;        // radians of phase a second
    static constexpr float kSpinDegrees = 150.0f;  // a second, about its own z axis

    int addMoney = 10;

    bool Collected() const { return collected_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    records::Bob bob_;
    bool collected_ = false;
};

}  // namespace shop
