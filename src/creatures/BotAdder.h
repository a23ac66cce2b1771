#pragma once
// A spawner of hostile people, held by the game controller's gate (its switch
// for making people and the cap on those alive): the switch starts off and
// nothing in the game turns it on, so an adder makes nobody in play.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace creatures {

class BotAdder : public engine::Component {
public:
    engine::Template bot;
    float radius = 5.0f;
    float botTimeDelay = 10.0f;
    bool makeNewBots = false;  // off: one try on the first frame only

    // One person about the adder, when the gate allows.
    void MakeBot();

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    float _t = 0.0f;
};

}  // namespace creatures
