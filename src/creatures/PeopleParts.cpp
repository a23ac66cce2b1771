/*
 * Small stateless helpers that the people's components call, apart from one shared random stream
 * behind both Draw functions. Agents, templates and services may be missing, and the helpers test
 * for that, so callers need not. Death_man, for one, calls RewardKill and then LeaveBody as it
 * dies.
 */
#include "creatures/PeopleParts.h"

#include "core/Alarm.h"
#include "core/PlayerProgress.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavAreas.h"
#include "records/Vitals.h"
#include "services/GameServices.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace creatures::people {
namespace {
constexpr int kKillScore = 10;
constexpr int kKillExperience = 10;
constexpr float kBodyTilt = 5.0f;
engine::RandomStream& Dice() {
    // Created on the first draw with a fixed seed, so the same order of calls gives the same
    // values. An added or removed draw shifts all the people's draws after it.
    static engine::RandomStream dice(0x9e0b1e);
    return dice;
}
}  // namespace

int Draw(int a, int b) { return Dice().Range(a, b); }
float Draw(float a, float b) { return Dice().Range(a, b); }

std::vector<engine::SceneObject*> MeetingPoints() { return engine::Engine::Get().FindAllWithTag(kMeetingPointTag); }

engine::SceneObject* AnyOf(const std::vector<engine::SceneObject*>& points) {
    if (points.empty()) return nullptr;
    // The upper bound must be exclusive: with 4 points the index runs from 0 to 3.
    return points[static_cast<size_t>(Draw(0, static_cast<int>(points.size())))];
}

void KeepToLand(engine::NavAgent* agent) {
    if (agent != nullptr) agent->areaMask &= ~engine::NavAreaBit(engine::nav_area::Water);
}

void HoldStill(engine::NavAgent* agent, bool still) {
    if (agent == nullptr) return;
    if (still) agent->Stop();
    else agent->Resume();
}

bool TimeToMake(float& timer, float every) {
    timer -= engine::Time::Delta();
    if (timer > 0.0f) return false;
    // Wound up to the full interval, dropping any overshoot: 0.01 left and a frame of 0.03 gives
    // -0.02, then `every` again. A timer that starts at 0 fires on its first call.
    timer = every;
    return true;
}

bool WalkTo(engine::NavAgent* agent, const engine::SceneObject* point) {
    if (agent == nullptr) return true;  // nothing to be off the mesh
    if (!agent->IsOnNavMesh()) return false;
    // Without a point the agent keeps its present destination and the result is still true; false
    // means only that it is off the mesh.
    if (point != nullptr) agent->SetDestination(point->GetTransform().Position());
    return true;
}

engine::Transform* PlayerTransform() {
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    return body != nullptr ? &body->GetTransform() : nullptr;
}

core::Alarm* TheAlarm() { return services::Get<core::Alarm>(); }

// With n = 30 and rest = 7 this holds on frames 7, 37 and 67. n must not be 0, and a rest of n or
// more never matches.
bool EveryNth(long long n, long long rest) { return engine::Time::FrameCount() % n == rest; }

void FaceFlat(engine::Transform& t, const glm::vec3& target) {
    const glm::vec3 d = target - t.Position();
    // Straight above or below there is no heading to take; atan2(0, 0) would snap the person to
    // face +Z, so the old rotation stays.
    if (d.x * d.x + d.z * d.z < 1e-8f) return;
    // x before z makes +Z angle 0 and +X a quarter turn. The whole rotation is replaced, so any
    // pitch or roll is lost.
    t.SetRotation(glm::angleAxis(std::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f)));
}

engine::SceneObject* LeaveBody(const engine::Template& body, const glm::vec3& at) {
    if (!body) return nullptr;
    const glm::vec3 euler(Draw(-kBodyTilt, kBodyTilt), 180.0f, Draw(-kBodyTilt, kBodyTilt));
    return engine::Engine::Get().Instantiate(body, at, glm::quat(glm::radians(euler)));
}

void DeathCry(const engine::Template& cry, const glm::vec3& at, const engine::Component& who) {
    // The draw gives 0 to 4, and 0 and 1 stay silent. It comes before the template test, so a
    // missing cry doesn't change the stream for later draws.
    if (Draw(0, 5) <= 1) return;
    if (cry) engine::Engine::Get().Instantiate(cry, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    engine::Log::DebugAt(&who, "{0} cries out", who.GetSceneObject().name);
}

void RewardKill() {
    if (records::Vitals* vitals = services::Get<records::Vitals>()) vitals->HideTargetBar();
    if (core::PlayerProgress* progress = services::Get<core::PlayerProgress>()) {
        progress->scores += kKillScore;
        progress->PlayerXPAdd(kKillExperience);
    }
}

}  // namespace creatures::people
