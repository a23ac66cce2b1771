#pragma once
// What the island's people share: their meeting points, the player they watch,
// turning to face, the body and the cry they leave on death, and the reward
// the player earns for a kill.

#include "engine/core/Template.h"

#include <glm/vec3.hpp>

#include <string_view>
#include <vector>

namespace engine {
class Component;
class NavAgent;
class SceneObject;
class Transform;
}  // namespace engine

namespace core {
class Alarm;
}

namespace creatures::people {

inline constexpr std::string_view kMeetingPointTag = "ManPoint";
inline constexpr float kEyeHeight = 1.6f;
inline constexpr float kArrived = 2.0f;  // nearer than this to its meeting point a person has arrived

// The people's draws come from a stream of their own: the settlement's comings and
// goings leave every other part's draws (the animals', the traffic's, a bite's) as they were.
int Draw(int a, int b);
float Draw(float a, float b);

std::vector<engine::SceneObject*> MeetingPoints();
// One of them at random; none when there are none.
engine::SceneObject* AnyOf(const std::vector<engine::SceneObject*>& points);
// People walk the land only: the sea floor on the mesh is water.
void KeepToLand(engine::NavAgent* agent);
// The agent stands (the world is switched off) or walks on.
void HoldStill(engine::NavAgent* agent, bool still);
// Counts a spawner's timer down by the frame; true (and the timer wound up again) when it runs out.
bool TimeToMake(float& timer, float every);
// Sends the agent to the point when it stands on the mesh; false for an agent off it.
bool WalkTo(engine::NavAgent* agent, const engine::SceneObject* point);

engine::Transform* PlayerTransform();
core::Alarm* TheAlarm();
// A frame whose count is a multiple of `n` (or leaves `rest`), counted for the whole game.
bool EveryNth(long long n, long long rest = 0);

// Turns about the vertical only.
void FaceFlat(engine::Transform& t, const glm::vec3& target);

// The body left where a person fell, turned a little at random as it lies.
engine::SceneObject* LeaveBody(const engine::Template& body, const glm::vec3& at);
// A cry three deaths in five.
void DeathCry(const engine::Template& cry, const glm::vec3& at, const engine::Component& who);
// The target bar goes, 10 score and 10 experience.
void RewardKill();

}  // namespace creatures::people
