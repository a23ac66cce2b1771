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

void breakzone::OnTriggerEnter(engine::Collider& other) {
    Car* car = CarOf(other);
    if (car == nullptr) return;
    ++inside_[car];
    Set(*car, true);
}

void breakzone::OnTriggerLeave(engine::Collider& other) {
    Car* car = CarOf(other);
    if (car == nullptr) return;
    const auto in = inside_.find(car);
    if (in != inside_.end() && --in->second > 0) return;
    if (in != inside_.end()) inside_.erase(in);
    Set(*car, false);
}

}  // namespace creatures
