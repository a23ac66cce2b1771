/*
 * Makes this bed the game controller's bbed when a collider tagged "Player" enters its trigger,
 * replacing whichever bed was held there before.
 */
#include "crafting/PlacedBed.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"

namespace crafting {

ENGINE_COMPONENT(PlacedBed, "PlacedBed") {}

void PlacedBed::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag("Player")) return;
    if (core::GameController* gc = services::Get<core::GameController>()) gc->bbed.Reset(&GetSceneObject());
}

}  // namespace crafting
