#include "survival/Sleeping.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "services/GameServices.h"
#include "survival/FirstPersonController.h"
#include "survival/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace survival {

ENGINE_COMPONENT(Sleeping, "Sleeping") {
    c.Field("textSleeping", &Sleeping::textSleeping);
    c.Field("faderBlack1", &Sleeping::faderBlack1);
    c.Field("faderBlack2", &Sleeping::faderBlack2);
    c.Field("btnSleep", &Sleeping::btnSleep);
    c.Field("onFallAsleep", &Sleeping::onFallAsleep);
    c.Field("onWakeUp", &Sleeping::onWakeUp);
    c.Method("Sleeeep", &Sleeping::Sleeeep);
}

namespace {
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }
}  // namespace

void Sleeping::OnCreate() {
    timer = 0.0f;
    TakeControllerParts();
}

// Again on the first frame, for a bed made before the controller's references were set.
void Sleeping::OnFirstFrame() { TakeControllerParts(); }

void Sleeping::TakeControllerParts() {
    const core::GameController* gc = services::Get<core::GameController>();
    if (gc == nullptr) return;
    if (!textSleeping) textSleeping = gc->textSleeping;
    if (!faderBlack1) faderBlack1 = gc->faderBlack1;
    if (!faderBlack2) faderBlack2 = gc->faderBlack2;
    if (!btnSleep) btnSleep = gc->btnSleep;
}

void Sleeping::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerAtBed_ = true;
    Show(btnSleep, true);
}

void Sleeping::OnTriggerLeave(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    playerAtBed_ = false;
    Show(btnSleep, false);
}

void Sleeping::Sleeeep() {
    if (timer <= 0.0f) onFallAsleep.Invoke();
    timer = kSleepSeconds;
    Show(textSleeping, true);
    LieStill(true);
    Show(btnSleep, false);
}

void Sleeping::OnFrame() {
    // The key that stands for the sleep button (Z on a desktop), where the button shows.
    if (timer <= 0.0f && playerAtBed_ && btnSleep && btnSleep->ActiveInHierarchy() &&
        engine::Input::ButtonDown("Sleep")) {
        Sleeeep();
    }
    if (timer <= 0.0f) return;
    // The pause menu, a panel or the lose screen would sit under the black: the fade
    // waits, clear, until play runs again.
    const bool running = core::GameIsRunning();
    Show(textSleeping, running);
    if (!running) {
        SetFade(0.0f);
        return;
    }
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
    if (PlayerData* vitals = services::Get<PlayerData>()) {
        vitals->healthCurrent = vitals->healthMax;
        vitals->energyCurrent = vitals->energyMax;
    }
    LieStill(false);
    Show(textSleeping, false);
    onWakeUp.Invoke();
}

void Sleeping::LieStill(bool on) {
    if (core::GameController* gc = services::Get<core::GameController>()) {
        if (on) {
            gc->HideJOY();
        } else {
            gc->ShowJOY();
        }
    }
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    if (auto* walker = body != nullptr ? body->GetComponent<FirstPersonController>() : nullptr) walker->asleep = on;
}

}  // namespace survival
