#include "survival/SwimmingController.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterCapsule.h"
#include "records/Layers.h"

namespace survival {

ENGINE_COMPONENT(SwimmingController, "SwimmingController") {
    c.Field("playerTrf", &SwimmingController::playerTrf);
    c.Field("waterTrf", &SwimmingController::waterTrf);
    c.Field("waterObjectName", &SwimmingController::waterObjectName);
    c.Field("slowingDeepness", &SwimmingController::slowingDeepness);
    c.Field("swimmingDeepness", &SwimmingController::swimmingDeepness);
    c.Field("divingDeepness", &SwimmingController::divingDeepness);
    c.Field("swim", &SwimmingController::swim);
    c.Field("DiveButton", &SwimmingController::DiveButton);
    c.Field("JumpButton", &SwimmingController::JumpButton);
    c.Field("AttackButton", &SwimmingController::AttackButton);
    c.Field("InventoryButton", &SwimmingController::InventoryButton);
}

namespace {
// The surface is drawn a little above where the body starts to count as in it.
constexpr float kSurfaceOffset = 0.2f;

void Show(const engine::Ref<engine::SceneObject>& button, bool on) {
    if (button) button->SetActive(on);
}
}  // namespace

void SwimmingController::OnFirstFrame() {
    if (!playerTrf) playerTrf.Reset(&GetTransform());
    if (!waterTrf) {
        if (engine::SceneObject* water = services::Get<WaterSurface>()) waterTrf.Reset(&water->GetTransform());
    }
    // The scene has no attack or inventory touch buttons yet; a missing button only
    // means it is not swapped, so these are warnings rather than errors.
    if (!DiveButton) engine::Log::WarningAt(this, "Water->SwimmingStuff->DiveButton is not set");
    if (!JumpButton) engine::Log::WarningAt(this, "Water->SwimmingStuff->JumpButton is not set");
    if (!AttackButton) engine::Log::WarningAt(this, "Water->SwimmingStuff->AttackButton is not set");
    if (!InventoryButton) engine::Log::WarningAt(this, "Water->SwimmingStuff->InventoryButton is not set");
    inWater = isSlowed = isSwimming = isDiving = false;
    if (waterTrf) {
        _waterY = waterTrf->Position().y - kSurfaceOffset;
    } else {
        engine::Log::WarningAt(this, "SwimmingController finds no water object \"{0}\"", waterObjectName);
    }
    if (auto* capsule = GetComponent<engine::CharacterCapsule>()) height = capsule->height;
}

bool SwimmingController::IsWater(const engine::Collider& other) {
    return other.GetSceneObject().layer == records::layers::Water;
}

void SwimmingController::OnTriggerEnter(engine::Collider& other) {
    if (!IsWater(other)) return;
    ++waterVolumes_;
    inWater = true;
}

void SwimmingController::OnTriggerLeave(engine::Collider& other) {
    if (!IsWater(other)) return;
    waterVolumes_ = std::max(waterVolumes_ - 1, 0);
    // Out of one volume but still in another, or a swimmer crossing between volumes, stays in the water.
    if (waterVolumes_ > 0 || isSwimming) return;
    inWater = false;
    if (swim) swim->Stop();
}

void SwimmingController::OnPhysicsStep() {
    if (!inWater || !playerTrf) return;
    const float feet = playerTrf->Position().y - 0.5f * height;
    ChangeSlowedState(feet < _waterY - slowingDeepness);
    const bool swimming = feet < _waterY - swimmingDeepness;
    if (swimming != isSwimming) ChangeSwimmingState(swimming);
    const bool diving = feet < _waterY - divingDeepness;
    if (diving != isDiving) ChangeDivingState(diving);
}

void SwimmingController::ChangeSwimmingState(bool toState) {
    if (swim && !swim->IsPlaying()) swim->Play();
    Show(DiveButton, toState);
    Show(JumpButton, !toState);
    isSwimming = toState;
    SpeedChange(toState);
}

void SwimmingController::ChangeDivingState(bool toState) {
    if (swim) swim->Stop();
    // Only a swimmer gets the button back: leaving a dive straight onto land (a
    // loaded game, a big step) must not leave it on screen.
    Show(DiveButton, !toState && isSwimming);
    isDiving = toState;
}

void SwimmingController::SpeedChange(bool on) {
    if (auto* animator = GetComponentInChildren<engine::Animator>()) animator->speed = on ? 0.5f : 1.0f;
}

}  // namespace survival
