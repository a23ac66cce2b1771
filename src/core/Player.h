#pragma once
// A small health record of a body that can be hit: a hostile person, a car,
// or the player's own body (whose real health is in the vitals). It also
// carries the switch that freezes or wakes that body.

#include "engine/core/Component.h"

namespace core {

class Player : public engine::Component {
public:
    bool isBot = false;  // a hostile person or car rather than the player
    int health = 0;
    int maxhealth = 0;
    bool hit = false;    // the target bar shows this body; set by the weapons
    float timer = 0.0f;  // seconds left before the target bar hides
    bool isCar = false;

    void SetActive(bool on);

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace core
