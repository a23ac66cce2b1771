#pragma once
// A slow-down volume on the road: a car inside brakes to a crawl, or, in a
// zone tagged "tank" (where the player is about: the camp side), stops until
// it has left. A car may touch the zone with several colliders at once; it is
// out only when the last of them has left.

#include "engine/core/Component.h"

#include <utility>
#include <vector>

namespace creatures {

class Car;

class breakzone : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void Set(Car& car, bool on) const;
    // Colliders of each car inside; a car gone meanwhile drops out (its leave may never be told).
    std::vector<std::pair<engine::Ref<Car>, int>> inside_;
    std::pair<engine::Ref<Car>, int>& Entry(Car& car);
};

}  // namespace creatures
