#include "crafting/PlacedBed.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"
#include "survival/Sleeping.h"

namespace crafting {

ENGINE_COMPONENT(PlacedBed, "PlacedBed") {}

namespace {
core::GameController* Controller() { return services::Get<core::GameController>(); }
}  // namespace

void PlacedBed::OnCreate() {
    auto* bed = GetComponent<survival::Sleeping>();
    if (bed == nullptr) return;
    // What the camp's bed binds in the scene; a template cannot name the controller.
    bed->onFallAsleep.Add([] {
        if (core::GameController* gc = Controller()) gc->TurnEverythingOn(false);
    });
    bed->onWakeUp.Add([] {
        if (core::GameController* gc = Controller()) gc->TurnEverythingOn(true);
    });
}

void PlacedBed::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag("Player")) return;
    if (core::GameController* gc = Controller()) gc->bbed.Reset(&GetSceneObject());
}

}  // namespace crafting
