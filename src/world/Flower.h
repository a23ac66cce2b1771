#pragma once
// A growing plant on top of a tree controller (its harvest target): it grows
// for 50 ticks (about a second each), stays ripe, with a double harvest, until
// tick 150, withers until tick 200 and then goes. Harvesting it (felling the
// target) feeds all five vitals a bonus that follows the growth.

#include "engine/core/Component.h"

namespace world {

class TreeController;

class Flower : public engine::Component {
public:
    static constexpr int kRipeTick = 50;
    static constexpr int kWitherTick = 150;
    static constexpr int kLastTick = 200;

    engine::Ref<TreeController> treec;
    float gethealthmax = 0.0f;  // the bonus at full growth
    float gethealthcur = 0.0f;  // the bonus now, a whole number
    float tlife = 0.0f;         // seconds toward the next tick
    int ilife = 0;              // ticks since the plant was made

    // Growth (the x scale) at a tick: up to tick 49, ripe (0.98) to 150, shrinking after.
    static float GrowthAt(int tick);
    // The harvest's count at a tick: doubled while ripe.
    static int HarvestAt(int tick);

    // Takes the plant to a tick already grown (a saved plant coming back), with
    // `seconds` toward the next, and shapes it as that tick left it.
    void GrowTo(int tick, float seconds);

    void OnCreate() override;
    void OnFrame() override;

private:
    void Shape();
};

}  // namespace world
