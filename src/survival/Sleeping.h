#pragma once
// A bed: while the player stands at it the sleep button shows; sleeping fades the
// screen to black and back over six seconds, then fills health and energy. The
// game keeps running meanwhile, and the time of day does not move.

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace survival {

class Sleeping : public engine::Component {
public:
    static constexpr float kSleepSeconds = 6.0f;

    engine::Ref<engine::SceneObject> textSleeping;
    engine::Ref<engine::ui::Image> faderBlack1, faderBlack2;
    engine::Ref<engine::SceneObject> btnSleep;  // shown while the player is at the bed
    float timer = 0.0f;                         // time left of the sleep

    // Starts (or restarts) a sleep.
    void Sleeeep();

    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void SetFade(float alpha);
    void WakeUp();

    float a = 0.0f;
};

}  // namespace survival
