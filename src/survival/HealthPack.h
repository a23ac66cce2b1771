#pragma once
// A health pack lying in the world: whoever it was given to (`pos`, with the
// health record `player`) takes it by coming within a metre. A hostile body's
// record gains `addH`, up to 1000; the player's own body keeps its real health
// in the vitals, so there the vitals are healed by `addH` instead. A taken pack
// stays taken in the saved game.

#include "engine/core/Component.h"

namespace core {
class Player;
}

namespace survival {

class HealthPack : public engine::Component {
public:
    static constexpr float kReach = 1.0f;
    static constexpr int kMostHealth = 1000;
    static constexpr int kFramesBetweenLooks = 10;

    int addH = 25;
    engine::Ref<core::Player> player;
    engine::Ref<engine::Transform> pos;

    void NearPlayer();

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace survival
