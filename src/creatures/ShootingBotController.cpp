/*
 * Drives a gunman as a small state machine: each frame checks its health, then whether the player
 * is on its ground, and then runs Walk or Fire for the current state. Walk closes in and looks for
 * the player, and an open line of sight moves it to Shoot; Fire aims, shoots and by chance sends
 * it back to Approach. Both use `a`, the weapon index drawn in OnFirstFrame. A death passes
 * through Death, DeathAction and Remove in that order, with dead_ and removed_ stopping a second
 * reward or a second drop in the alarm's count.
 */
#include "creatures/ShootingBotController.h"

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Alarm.h"
#include "core/Player.h"
#include "creatures/PeopleParts.h"
#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <array>

namespace creatures {

ENGINE_COMPONENT(ShootingBotController, "ShootingBotController") {
    c.Field("isActive", &ShootingBotController::isActive);
    c.Field("state", &ShootingBotController::state);
    c.Field("weapons", &ShootingBotController::weapons);
    c.Field("weaponsMesh", &ShootingBotController::weaponsMesh);
    c.Field("animator", &ShootingBotController::animator);
    c.Field("animatorW", &ShootingBotController::animatorW);
    c.Field("Shaders", &ShootingBotController::Shaders);
    c.Field("meshObj", &ShootingBotController::meshObj);
    c.Field("coin", &ShootingBotController::coin);
    c.Field("BotRagDoll", &ShootingBotController::BotRagDoll);
    c.Field("sndDeath", &ShootingBotController::sndDeath);
    c.Field("sightDistance", &ShootingBotController::sightDistance);
    c.Field("farDistance", &ShootingBotController::farDistance);
    c.Field("removeWhenFar", &ShootingBotController::removeWhenFar);
    c.Method("Death", &ShootingBotController::Death);
    c.Method("DeathAction", &ShootingBotController::DeathAction);
    c.Method("SetActive", &ShootingBotController::SetBotActive);
}

namespace {
// Bounds both the weapon draw and the pose table, so an index from 0 to 3 has a row in kShootPose.
constexpr int kWeapons = 4;
constexpr float kMuzzleAhead = 0.6f;  // the sight starts outside the gunman's own body
constexpr float kCoinHeight = 0.5f;
// "WeaponType_int" of each weapon while it shoots, and whether the weapon's own machine hears it.
constexpr std::array<std::pair<int, bool>, kWeapons> kShootPose{{{1, true}, {2, false}, {9, true}, {4, true}}};
}  // namespace

void ShootingBotController::OnFirstFrame() {
    if (meshObj && !Shaders.empty()) {
        // The choice is kept in material_ so that Death can dress the body left behind in the same
        // look.
        material_ = Shaders[static_cast<size_t>(people::Draw(0, static_cast<int>(Shaders.size())))];
        meshObj->material = material_;
    }
    if (core::Alarm* alarm = people::TheAlarm()) {
        ++alarm->botNum;
        // Remembers that the alarm's count was raised here, so Remove takes back only what this
        // gunman added.
        counted_ = true;
    }
    TakeParts();
    state = Approach;
    a = people::Draw(0, kWeapons);
}

void ShootingBotController::SetWeaponParameters(int type, bool shooting, bool both) {
    // With `both` false the weapon's machine is passed over and keeps the values it was last
    // given.
    for (engine::Animator* m : {animator.Get(), both ? animatorW.Get() : nullptr}) {
        if (m == nullptr) continue;
        m->SetInteger("WeaponType_int", type);
        m->SetBool("Shoot_b", shooting);
    }
}

void ShootingBotController::OnFrame() {
    // Health is looked at before isActive, so a gunman that is switched off can still die.
    if (!dead_ && HealthGone()) Death();
    if (dead_ || removed_ || !isActive) return;
    engine::Transform* player = people::PlayerTransform();
    if (player == nullptr) return;
    const float toPlayer = glm::distance(player->Position(), GetTransform().Position());
    if (OffItsGround(*player)) {
        // The player is off its ground: it goes back to its post and waits there.
        if (agent_ && agent_->IsOnNavMesh()) {
            agent_->Resume();
            // The post is set as the goal only when the present one is more than 0.5 away from it,
            // which saves asking for the same path every frame.
            if (glm::distance(agent_->Destination(), post_) > 0.5f) agent_->SetDestination(post_);
        }
        if (animator) animator->SetFloat("Speed_f", 0.0f);
        // Leaves any shooting state, so when the player comes back it starts by walking and must
        // see the player again.
        state = Approach;
        return;
    }
    if (state == Approach) Walk(*player);
    else if (state == Shoot) Fire(*player);
    // ToShoot lasts one frame without a shot: neither branch above handles it, and firing starts
    // on the next frame.
    if (state == ToShoot) state = Shoot;
    // Leaving by distance skips Death, so there is no reward, coin or body.
    if (removeWhenFar && people::EveryNth(30) && toPlayer > farDistance) Remove();
}

void ShootingBotController::Walk(engine::Transform& player) {
    if (weapons) weapons->ChangeWeaponToZERO();
    // While walking, the carried mesh of weapon `a` is shown and the others hidden; Fire hides
    // that mesh when it shoots.
    for (size_t i = 0; i < weaponsMesh.size(); ++i) {
        if (weaponsMesh[i]) weaponsMesh[i]->SetActive(static_cast<int>(i) == a);
    }
    SetWeaponParameters(0, false, true);
    if (animator) {
        animator->SetFloat("Speed_f", 0.6f);
        animator->Play("Walking");
    }
    if (agent_) {
        // A stopped agent is only set going again here; its goal is renewed on a later frame, once
        // it is no longer stopped.
        if (agent_->isStopped) agent_->Resume();
        else if (agent_->IsOnNavMesh()) agent_->SetDestination(player.Position() + p_dv);
    }
    if (people::EveryNth(10) && glm::distance(player.Position(), GetTransform().Position()) < sightDistance) {
        // Turned before the ray is built, because the eye is pushed ahead along Forward and would
        // otherwise start off to one side.
        people::FaceFlat(GetTransform(), player.Position());
        // Ahead from its eyes to the player, up or down the slope between: a wall or a hut hides the player.
        const glm::vec3 eye = GetTransform().Position() + glm::vec3(0.0f, people::kEyeHeight, 0.0f) +
                              GetTransform().Forward() * kMuzzleAhead;
        const glm::vec3 along = player.Position() - eye;
        engine::RaycastHit hit;
        // The length test keeps normalize from dividing by zero when the eye is at the player's
        // position.
        if (glm::length(along) > 1e-4f && engine::Physics::Raycast(eye, glm::normalize(along), hit) &&
            hit.sceneObject != nullptr && hit.sceneObject->CompareTag("Player")) {
            state = Shoot;
        }
    }
    if (people::EveryNth(80)) {
        // Shifts the walking goal by up to 3 units on x and z, so it heads for a spot near the
        // player and not the exact place.
        p_dv = glm::vec3(people::Draw(-1.0f, 1.0f) * 3.0f, 0.0f, people::Draw(-1.0f, 1.0f) * 3.0f);
    }
}

void ShootingBotController::Fire(engine::Transform& player) {
    if (animator) animator->SetFloat("Speed_f", 0.0f);
    if (agent_) agent_->Stop();
    // The chances below are rolled only on frames that pass this gate: 1 in 5 for a shot and 1 in
    // 30 for walking on, so about six pulls for each stand on average.
    if (!people::EveryNth(3)) return;
    people::FaceFlat(GetTransform(), player.Position());
    if (people::Draw(0, 5) == 1 && weapons) {
        const glm::vec3 spread(people::Draw(-0.5f, 0.5f), people::Draw(-0.5f, 0.5f),
                               people::Draw(-0.5f, 0.5f));
        weapons->ArtTo(player.Position() + spread);
        // The first pull after walking finds every weapon put away: it does nothing.
        if (weapons->Current() != nullptr && weapons->Current()->isActive) ++shots_;
        weapons->Fire();
        if (a >= 0 && a < static_cast<int>(weaponsMesh.size()) && weaponsMesh[static_cast<size_t>(a)]) {
            weaponsMesh[static_cast<size_t>(a)]->SetActive(false);
        }
        // For example, a = 2 sends pose 9 to both machines, while a = 1 sends pose 2 to the body
        // alone.
        if (a >= 0 && a < kWeapons) SetWeaponParameters(kShootPose[static_cast<size_t>(a)].first, true,
                                                         kShootPose[static_cast<size_t>(a)].second);
        // Comes after the pull, so the first pull of a stand brings the weapon out and later ones
        // can fire it.
        weapons->ChangeWeaponTo(a);
    }
    if (people::Draw(0, 30) == 1) {
        if (animator) animator->SetFloat("Speed_f", 0.6f);
        state = Approach;
        if (agent_) agent_->Resume();
    }
}

// Shared by death and by being left far behind; removed_ turns a second call into nothing, so the
// alarm's count drops once.
void ShootingBotController::Remove() {
    if (removed_) return;
    removed_ = true;
    if (core::Alarm* alarm = people::TheAlarm(); alarm != nullptr && counted_) alarm->botNum = std::max(alarm->botNum - 1, 0);
    counted_ = false;
    engine::Engine::Get().Destroy(&GetSceneObject());
}

void ShootingBotController::Death() {
    if (dead_) return;
    // Set before the rest, so a repeated call cannot give the reward or leave a body twice.
    dead_ = true;
    const glm::vec3 at = GetTransform().Position();
    people::DeathCry(sndDeath, at, *this);
    isActive = false;
    people::RewardKill();
    if (animator) animator->SetBool("Death_b", true);
    if (agent_) agent_->Stop();
    if (engine::SceneObject* body = people::LeaveBody(BotRagDoll, at); body != nullptr && material_) {
        if (auto* look = body->GetComponentInChildren<engine::MeshRenderer>()) look->material = material_;
    }
    DeathAction();
}

// Scenes can bind this by name. Called alone it drops the coin and removes the gunman with no cry,
// reward or body, and dead_ then keeps Death from running afterwards.
void ShootingBotController::DeathAction() {
    if (coin) {
        engine::Engine::Get().Instantiate(coin, GetTransform().Position() + glm::vec3(0.0f, kCoinHeight, 0.0f),
                                          glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    engine::Log::DebugAt(this, "kill bot");
    dead_ = true;
    Remove();
}

}  // namespace creatures
