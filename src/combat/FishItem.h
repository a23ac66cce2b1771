#pragma once
// Things that go after a while of play: a caught fish shown in the world, an
// explosion's effect and sound. The countdown stops while the game is paused.
// A pooled one goes back to its pool and starts afresh on its next hand-out.

#include "lifetime/Pool.h"

namespace combat {

class TimedRemoval : public lifetime::PoolableComponent {
public:
    float destroyTimer = 10.0f;

    void OnFrame() override;
    void ForceConstruct() override;
    void Pick() override;
    void Release() override;

private:
    float authoredTimer_ = 10.0f;
    int handOuts_ = 0;
};

class FishItem : public TimedRemoval {};

}  // namespace combat
