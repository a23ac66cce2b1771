#pragma once
// The people spawner of a populated place: while the player is inside its zone
// (Spawnorenot) it makes a pedestrian every botAddDelay seconds, on a ring of
// `radius` about itself, up to botMax alive at once.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace creatures {

class Res_Man : public engine::Component {
public:
    std::vector<engine::Template> bot;  // the people, one drawn for each
    int radius = 20;
    int botMax = 5;
    int botNum = 0;  // people alive from this spawner
    float botAddDelay = 3.0f;
    bool MakeBotArroundPlayer = false;

    bool CanMakeBot() const { return botNum < botMax; }
    void MakeBot();
    // A pedestrian of this spawner is gone (dead or removed).
    void Lost() { botNum = botNum > 0 ? botNum - 1 : 0; }

    void OnFrame() override;

private:
    float _t = 0.0f;
};

}  // namespace creatures
