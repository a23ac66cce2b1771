#pragma once
// A bed: while the player stands at it the sleep button shows; sleeping fades the
// screen to black and back over six seconds, then fills health and energy. The
// world runs on meanwhile (the day clock, the vitals, the animals: a wolf may bite
// the sleeper); only the sleeper lies still, with no joystick and no walking. A
// pause or a screen over the sleep holds its fade and shows clear, so nothing is
// hidden under the black. The text, faders and button come from the game
// controller unless the bed has its own; the scene may bind what else happens as
// the player falls asleep and wakes.

#include "engine/core/Component.h"
#include "engine/ui/WidgetEvent.h"
#include "records/SleepLinks.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace survival {

class Sleeping : public engine::Component, public records::Bed {
public:
    static constexpr float kSleepSeconds = 6.0f;

    engine::Ref<engine::SceneObject> textSleeping;
    engine::Ref<engine::ui::Image> faderBlack1, faderBlack2;
    engine::Ref<engine::SceneObject> btnSleep;  // shown while the player is at the bed
    engine::ui::WidgetEvent<> onFallAsleep, onWakeUp;
    float timer = 0.0f;                         // time left of the sleep

    // Starts (or restarts) a sleep.
    void Sleeeep() override;
    bool IsSleeping() const { return timer > 0.0f; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void TakeControllerParts();
    void SetFade(float alpha);
    void WakeUp();
    // The sleeper lies still while `on`: no joystick, no walking.
    static void LieStill(bool on);

    float a = 0.0f;
    bool playerAtBed_ = false;
};

}  // namespace survival
