#pragma once
// A placed spring trap: the first animal that touches its trigger volume is
// killed, the trap snaps (sound "sndTrap", a jump, the jaws shut) and the sprung
// trap goes `life` seconds later. It catches one animal.

#include "engine/core/Component.h"

namespace combat {

class Trap : public engine::Component {
public:
    float life = 10.0f;  // seconds a sprung trap stays
    engine::Ref<engine::Transform> p1, p2;  // the jaws; found as "Jaw1" and "Jaw2" when not set

    bool Sprung() const { return b; }

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnFrame() override;

private:
    bool b = false;
};

}  // namespace combat
