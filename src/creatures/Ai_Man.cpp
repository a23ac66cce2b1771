/*
 * Walks a person between randomly chosen meeting points, faster while the alarm is raised, and
 * removes them when they stray too far from res_Man. The first frame finds the agent, the animator
 * and the points and sends the person off. Each later frame sets the pace and speed afresh from
 * the alarm and the distance left. Every removal goes through Remove, which also tells res_Man.
 */
#include "creatures/Ai_Man.h"

#include "core/Alarm.h"
#include "creatures/PeopleParts.h"
#include "creatures/Res_Man.h"
#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace creatures {

ENGINE_COMPONENT(Ai_Man, "Ai_Man") {
    c.Field("res_Man", &Ai_Man::res_Man);
    c.Field("targetDistance", &Ai_Man::targetDistance);
    c.Field("lifeDistance", &Ai_Man::lifeDistance);
}

namespace {
// Pace drives the animator's "speed" value and speed is the agent's top speed; each pair is
// changed together so the steps fit the movement.
constexpr float kCalmPace = 0.1f, kCalmSpeed = 1.2f;
constexpr float kAlarmPace = 0.6f, kAlarmSpeed = 5.0f;
constexpr long long kNewPointEvery = 500;
}  // namespace

void Ai_Man::PickPoint() {
    curr_point.Reset(people::AnyOf(Point_Man));
    people::WalkTo(controller.Get(), curr_point.Get());
}

void Ai_Man::OnFirstFrame() {
    controller.Reset(GetComponent<engine::NavAgent>());
    people::KeepToLand(controller.Get());
    animator.Reset(GetComponent<engine::Animator>());
    Point_Man = people::MeetingPoints();
    curr_point.Reset(people::AnyOf(Point_Man));
    const bool onMesh = people::WalkTo(controller.Get(), curr_point.Get());
    if (animator) animator->SetFloat("speed", kCalmPace);
    if (!onMesh) {
        // Set down off the mesh: another takes its place at once.
        Remove();
        // Asked for only after Remove has reported this one lost.
        if (res_Man) res_Man->MakeBot();
    }
}

void Ai_Man::SetWorldActive(bool on) {
    frozen = !on;
    people::HoldStill(controller.Get(), frozen);
}

void Ai_Man::OnFrame() {
    // Freezing also skips the distance check, so a frozen person is not removed for being far
    // away.
    if (removed_ || frozen) return;
    const core::Alarm* alarm = people::TheAlarm();
    const bool alarmed = alarm != nullptr && alarm->status > 0;
    float pace = alarmed ? kAlarmPace : kCalmPace;
    float speed = alarmed ? kAlarmSpeed : kCalmSpeed;
    if (people::EveryNth(kNewPointEvery, 1)) PickPoint();
    // The remaining distance is read only on the mesh and once the path is ready. On arrival
    // during an alarm, pace 0.6 and speed 5 both become 0, and the agent then gets 0.01.
    if (controller && controller->IsOnNavMesh() && !controller->PathPending() &&
        controller->RemainingDistance() < targetDistance) {
        pace = 0.0f;  // there: it waits
        speed = 0.0f;
    }
    if (animator) animator->SetFloat("speed", pace);
    if (controller) controller->speed = std::max(speed, 0.01f);  // a crowd agent keeps a top speed above 0
    // The distance is measured from res_Man, not from the player.
    if (res_Man && glm::distance(GetTransform().Position(), res_Man->GetTransform().Position()) > lifeDistance) Remove();
}

void Ai_Man::Remove() {
    // The object may outlive this call until the frame ends; the flag keeps Lost from being
    // reported twice and stops OnFrame.
    if (removed_) return;
    removed_ = true;
    if (res_Man) res_Man->Lost();
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace creatures
