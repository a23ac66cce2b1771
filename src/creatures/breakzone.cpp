/*
 * Counts, for each car, how many of its colliders are in the volume, and sets or clears the car's
 * flag from that count.
 */
#include "creatures/breakzone.h"

#include "creatures/Car.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"

namespace creatures {

ENGINE_COMPONENT(breakzone, "breakzone") {}

namespace {
Car* CarOf(const engine::Collider& c) { return c.GetSceneObject().GetComponentInParent<Car>(); }
}  // namespace

void breakzone::Set(Car& car, bool on) const {
    if (GetSceneObject().CompareTag("tank")) car.inPlayerZone = on;
    else car.inBrakeZone = on;
}

std::pair<engine::Ref<Car>, int>& breakzone::Entry(Car& car) {
    // Sweeping comes first because the reference returned points into the vector and holds only
    // until its next change.
    std::erase_if(inside_, [](const auto& e) { return !e.first; });
    for (auto& e : inside_) {
        if (e.first.Get() == &car) return e;
    }
    return inside_.emplace_back(engine::Ref<Car>(&car), 0);
}

void breakzone::OnTriggerEnter(engine::Collider& other) {
    Car* car = CarOf(other);
    if (car == nullptr) return;
    ++Entry(*car).second;
    Set(*car, true);
}

void breakzone::OnTriggerLeave(engine::Collider& other) {
    Car* car = CarOf(other);
    if (car == nullptr) return;
    // With two colliders the count goes 1, 2, then 1 on the first leave, which returns here, and 0
    // on the second, which clears the flag.
    if (--Entry(*car).second > 0) return;
    std::erase_if(inside_, [car](const auto& e) { return e.first.Get() == car; });
    Set(*car, false);
}

}  // namespace creatures
