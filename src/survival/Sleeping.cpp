#include "survival/Sleeping.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "survival/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace survival {

ENGINE_COMPONENT(Sleeping, "Sleeping") {
    c.Field("textSleeping", &Sleeping::textSleeping);
    c.Field("faderBlack1", &Sleeping::faderBlack1);
    c.Field("faderBlack2", &Sleeping::faderBlack2);
    c.Field("btnSleep", &Sleeping::btnSleep);
    c.Method("Sleeeep", &Sleeping::Sleeeep);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
// The scene's controller, without making one: a bed alone in a scene still sleeps.
core::GameController* Controller() { return engine::Engine::Get().FindFirst<core::GameController>(); }
bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }
}  // namespace

void Sleeping::OnCreate() { timer = 0.0f; }

void Sleeping::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) Show(btnSleep, true);
}

void Sleeping::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) Show(btnSleep, false);
}

void Sleeping::Sleeeep() {
    timer = kSleepSeconds;
    Show(textSleeping, true);
    if (core::GameController* controller = Controller()) controller->HideJOY();
    Show(btnSleep, false);
}

void Sleeping::OnFrame() {
    if (timer <= 0.0f) return;
    timer -= engine::Time::Delta();
    // Clear for a second, darkening over the second, black for two, brightening, clear again.
    a = std::clamp(std::fabs(timer - kSleepSeconds * 0.5f) - 1.0f, 0.0f, 1.0f);
    SetFade(1.0f - a);
    if (timer <= 0.0f) WakeUp();
}

void Sleeping::SetFade(float alpha) {
    for (const auto& fader : {faderBlack1, faderBlack2})
        if (fader) fader->color = glm::vec4(0.0f, 0.0f, 0.0f, alpha);
}

void Sleeping::WakeUp() {
    timer = 0.0f;
    if (PlayerData* vitals = PlayerData::Instance()) {
        vitals->healthCurrent = vitals->healthMax;
        vitals->energyCurrent = vitals->energyMax;
    }
    if (core::GameController* controller = Controller()) controller->ShowJOY();
    Show(textSleeping, false);
}

}  // namespace survival
