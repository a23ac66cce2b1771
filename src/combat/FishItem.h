#pragma once
// Things that go after a while of play: a caught fish shown in the world, an
// explosion's effect and sound. The countdown stops while the game is paused.

#include "engine/core/Component.h"

namespace combat {

class TimedRemoval : public engine::Component {
public:
    float destroyTimer = 10.0f;

    void OnFrame() override;
};

class FishItem : public TimedRemoval {};

}  // namespace combat
