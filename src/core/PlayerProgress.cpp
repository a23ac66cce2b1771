/*
 * Adds up score and experience, and works out levels and the price of a new life from them.
 * PlayerXPAdd compares with a stored threshold, so SetLevelThresholds must have run for the
 * current level first; until then the threshold is 0.
 */
#include "core/PlayerProgress.h"

#include "engine/core/ClassRegistry.h"

#include <cmath>

namespace core {
namespace {
constexpr int kNewLifeScoreStep = 200;
constexpr int kNewLifeBasePrice = 500;

}  // namespace

ENGINE_COMPONENT(PlayerProgress, "PlayerProgress") {
    c.Field("scores", &PlayerProgress::scores);
    c.Field("playerXP", &PlayerProgress::playerXP);
    c.Field("playerLVL", &PlayerProgress::playerLVL);
    c.Method("GetReward", &PlayerProgress::GetReward);
    c.Method("PlayerXPAdd", &PlayerProgress::PlayerXPAdd);
}

void PlayerProgress::GetReward(int id) { scores += id; }

int PlayerProgress::LevelThreshold(int level) {
    if (level <= 0) return 0;
    const float n = static_cast<float>(level);
    // The cut to a whole number comes before the 75: level 2 gives 2.83, cut to 2, so 150 and not
    // 212.
    return static_cast<int>(n * std::sqrt(n)) * 75;
}

void PlayerProgress::SetLevelThresholds(int level) {
    playerXPtogetLVL = LevelThreshold(level);
    playerXPtogetLVLprev = LevelThreshold(level - 1);
}

void PlayerProgress::PlayerXPAdd(int x) {
    playerXP += x;
    if (playerXP >= playerXPtogetLVL) {
        ++playerLVL;
        SetLevelThresholds(playerLVL);
    }
}

// A score of 450 is 2.25 steps, cut to 2, so the price is 2 × 200 + 500 = 900.
int PlayerProgress::PriceNewLife() {
    // Whole steps of the score, as the float division of the score cut toward zero gives them.
    scoresToNewLife = static_cast<int>(static_cast<float>(scores) / static_cast<float>(kNewLifeScoreStep)) *
                          kNewLifeScoreStep +
                      kNewLifeBasePrice;
    return scoresToNewLife;
}

}  // namespace core
