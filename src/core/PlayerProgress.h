#pragma once
// The player's progress: the running score, experience and level, and the
// price of a new life that the lose screen shows.

#include "engine/core/Component.h"

namespace core {

class PlayerProgress : public engine::Component {
public:
    int scores = 0;
    int playerXP = 0;              // cumulative, never reset
    int playerLVL = 0;             // set from the save on the first frame
    int playerXPtogetLVL = 0;      // experience at which the next level comes
    int playerXPtogetLVLprev = 0;  // experience at which the current level came
    int scoresToNewLife = 0;

    void GetReward(int id);
    // Adds experience; at most one level per call, however large `x` is.
    void PlayerXPAdd(int x);
    // Both thresholds from `level` (as a load sets them).
    void SetLevelThresholds(int level);
    // Experience at which level L is reached: L×√L (single precision, cut toward zero) × 75.
    static int LevelThreshold(int level);
    // The price of a new life: 500 plus 200 for every full 200 of score; kept in scoresToNewLife.
    int PriceNewLife();
};

}  // namespace core
