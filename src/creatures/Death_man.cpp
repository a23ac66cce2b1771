/*
 * Several causes of death meet in one function: the frame check on the health record, a trigger
 * contact, and a direct call to DeathAction. The dead_ flag lets the first through and turns the
 * rest away. The blood templates are fetched on the first frame, so a death before that uses
 * whatever the fields already hold.
 */
#include "creatures/Death_man.h"

#include "core/Player.h"
#include "creatures/Ai_Man.h"
#include "creatures/PeopleParts.h"
#include "creatures/Res_Man.h"
#include "creatures/templatemaster.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "services/GameServices.h"

#include <glm/gtc/quaternion.hpp>

#include <string_view>

namespace creatures {

ENGINE_COMPONENT(Death_man, "Death_man") {
    c.Field("player", &Death_man::player);
    c.Field("ai_Man", &Death_man::ai_Man);
    c.Field("woman", &Death_man::woman);
    c.Field("BotRagDoll", &Death_man::BotRagDoll);
    c.Method("DeathAction", &Death_man::DeathAction);
}

namespace {
constexpr std::string_view kCarName = "Car_player1";
constexpr std::string_view kCrushTag = "collider";
constexpr float kBloodHeight = 0.8f;
}  // namespace

void Death_man::OnFirstFrame() {
    // A reference set in the scene wins; only an empty one is filled from this object. With no
    // record on either, health can't kill this pedestrian, but a contact still can.
    if (!player) player.Reset(GetComponent<core::Player>());
    if (!ai_Man) ai_Man.Reset(GetComponent<Ai_Man>());
    if (const templatemaster* marks = services::Get<templatemaster>()) {
        bloodman = marks->bloodman;
        bloodwoman = marks->bloodwoman;
    }
}

void Death_man::OnFrame() {
    if (player && player->health <= 0) DeathAction();
}

void Death_man::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& o = other.GetSceneObject();
    if (o.name == kCarName || o.CompareTag(kCrushTag)) DeathAction();
}

void Death_man::DeathAction() {
    if (dead_) return;
    // Set before anything is spawned or paid, so a contact and an empty health record in the same
    // frame give one body and one reward.
    dead_ = true;
    const glm::vec3 at = GetTransform().Position();
    const engine::Template& blood = woman ? bloodwoman : bloodman;
    if (blood) {
        engine::Engine::Get().Instantiate(blood, at + glm::vec3(0.0f, kBloodHeight, 0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (ai_Man && ai_Man->res_Man) ai_Man->res_Man->Lost();
    people::RewardKill();
    people::LeaveBody(BotRagDoll, at);
    // Comes last because the steps above still read this component's own fields.
    engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace creatures
