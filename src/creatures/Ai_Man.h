#pragma once
// A pedestrian: walks between the meeting points, picks another now and then,
// waits when it is there, runs while the alarm is up, and goes when it strays
// too far from its spawner. The world's switch holds it still.

#include "engine/core/Component.h"
#include "records/GameLinks.h"
#include "records/SleepLinks.h"

#include <vector>

namespace engine {
class Animator;
class NavAgent;
}  // namespace engine

namespace creatures {

class Res_Man;

class Ai_Man : public engine::Component, public records::WorldSwitch, public records::BotSwitch {
public:
    engine::Ref<Res_Man> res_Man;
    std::vector<engine::SceneObject*> Point_Man;
    engine::Ref<engine::SceneObject> curr_point;
    float targetDistance = 2.0f;
    float lifeDistance = 80.0f;
    bool frozen = false;

    // Out of its spawner's count, and destroyed at the end of the frame (once).
    void Remove();
    bool Removed() const { return removed_; }

    bool CanSwitch() const override { return !removed_; }
    void SetWorldActive(bool on) override;
    void SetBotActive(bool on) override { SetWorldActive(on); }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void PickPoint();

    engine::Ref<engine::NavAgent> controller;
    engine::Ref<engine::Animator> animator;
    bool removed_ = false;
};

}  // namespace creatures
