/*
 * Runs an armed soldier as a small state machine worked once per frame. OnFrame settles death
 * first, then chooses between Roam, when there is no alarm, no player or the post is too far off,
 * and Hunt or Fight. Hunt closes in and turns the state to Attack, Fight shoots and now and then
 * falls back to Chase. The alarm keeps a count of hunters, so each way out of the hunt passes
 * through StopHunting. Death and Remove both end in destruction, but only Death rewards the player
 * and leaves a body.
 */
#include "creatures/BotController.h"

#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/Alarm.h"
#include "core/Player.h"
#include "creatures/PeopleParts.h"
#include "creatures/templatemaster.h"
#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "records/Layers.h"
#include "services/GameServices.h"

#include <glm/glm.hpp>

namespace creatures {

ENGINE_COMPONENT(BotController, "BotController") {
    c.Field("isActive", &BotController::isActive);
    c.Field("state", &BotController::state);
    c.Field("weapons", &BotController::weapons);
    c.Field("weaponsMesh", &BotController::weaponsMesh);
    c.Field("distance2attack", &BotController::distance2attack);
    c.Field("distance2meleeattack", &BotController::distance2meleeattack);
    c.Field("farDistance", &BotController::farDistance);
    c.Field("removeWhenFar", &BotController::removeWhenFar);
    c.Field("animator", &BotController::animator);
    c.Field("BotRagDoll", &BotController::BotRagDoll);
    c.Field("sndDeath", &BotController::sndDeath);
    c.Field("bodyImpulse", &BotController::bodyImpulse);
    c.Method("Death", &BotController::Death);
    c.Method("SetActive", &BotController::SetBotActive);
}

namespace {
constexpr int kRandomWeaponAlarm = 4;  // from this alarm level a new soldier takes any of its weapons
constexpr int kMeleeWeapon = 1;
constexpr float kSightRange = 30.0f;
constexpr float kGunCloseIn = 8.0f;
constexpr long long kNewPointEvery = 1000;
}  // namespace

void BotController::OnFirstFrame() {
    state = Chase;
    Point_Man = people::MeetingPoints();
    curr_point.Reset(people::AnyOf(Point_Man));
    TakeParts();
    const core::Alarm* alarm = people::TheAlarm();
    const int level = alarm != nullptr ? alarm->status : 0;
    // The alarm level is read once, as the soldier starts: one made at level 3 gets weapon 1, and
    // nothing here draws again if the level rises later. With no weapon meshes there is nothing to
    // draw from, so weapon 1 is taken as well.
    a = level < kRandomWeaponAlarm || weaponsMesh.empty() ? kMeleeWeapon
                                                          : people::Draw(0, static_cast<int>(weaponsMesh.size()));
    if (const templatemaster* marks = services::Get<templatemaster>()) bloodman = marks->bloodman;
    ShowWeapon(false);
    if (weapons) weapons->ChangeWeaponTo(a);
}

bool BotController::Hunting() const {
    const core::Alarm* alarm = people::TheAlarm();
    return alarm != nullptr && alarm->IsHunting(this);
}

bool BotController::HoldsGun() const {
    const combat::Weapon* w = weapons ? weapons->Current() : nullptr;
    return w != nullptr && w->weaponType == combat::WeaponType::Gun;
}

// At most one mesh shows, the one whose index is the chosen weapon; passing false hides them all.
void BotController::ShowWeapon(bool on) {
    for (size_t i = 0; i < weaponsMesh.size(); ++i) {
        if (weaponsMesh[i]) weaponsMesh[i]->SetActive(on && static_cast<int>(i) == a);
    }
}

void BotController::StopHunting() {
    // Runs on every calm frame and again on death, removal and destruction, so the alarm must
    // accept a soldier it does not count at that moment.
    if (core::Alarm* alarm = people::TheAlarm()) alarm->StopHunting(this);
}

void BotController::OnFrame() {
    if (!dead_ && HealthGone()) Death();
    if (dead_ || removed_ || !isActive) return;
    engine::Transform* player = people::PlayerTransform();
    const core::Alarm* alarm = people::TheAlarm();
    const bool alarmed = alarm != nullptr && alarm->status > 0;
    // Without a player the distance is made huge, so a soldier with removeWhenFar on is also
    // cleared away then.
    const float toPlayer = player != nullptr ? glm::distance(player->Position(), GetTransform().Position()) : 1e9f;
    // A placed soldier guards its ground: it gives the hunt up once the player is its far
    // distance from its post, and counts no more.
    const bool lost = player != nullptr && OffItsGround(*player);
    if (!alarmed || player == nullptr || lost) {
        StopHunting();
        state = Wander;
        Roam();
    } else {
        // Two separate tests, not an else: when Hunt turns the state to Attack, the first Fight
        // comes in the same frame. If Hunt removes the soldier instead, the state is still Chase
        // and Fight is skipped.
        if (state != Attack) Hunt(*player);
        if (state == Attack) Fight(*player);
    }
    if (removeWhenFar && people::EveryNth(30) && toPlayer > farDistance) Remove();
}

void BotController::Hunt(engine::Transform& player) {
    if (core::Alarm* alarm = people::TheAlarm()) alarm->StartHunting(this);
    // The pace is drawn as the chase starts, not every frame of it.
    const bool starts = state != Chase || !chasing_;
    // Set only after the test above has read the old values. Fight goes back to Chase with
    // chasing_ still true, so the pace is kept; only Roam clears it, and the next hunt then draws
    // a new one.
    state = Chase;
    chasing_ = true;
    ShowWeapon(true);
    if (agent_) {
        if (starts) agent_->speed = static_cast<float>(people::Draw(5, 7));
        // An agent halted by Fight is only set going here, and its destination follows on a later
        // frame. One that is running but has left the mesh cannot reach the player, so the soldier
        // is taken out.
        if (agent_->isStopped) {
            agent_->Resume();
        } else if (agent_->IsOnNavMesh()) {
            agent_->SetDestination(player.Position() + p_dv);
        } else {
            Remove();
            return;
        }
    }
    if (HoldsGun()) {
        currentdist = distance2attack;
        if (animator) animator->SetFloat("Speed_f", 0.6f);
    } else {
        if (animator) animator->Play("run");
        currentdist = distance2meleeattack;
    }
    if (!people::EveryNth(10)) return;
    const float toPlayer = glm::distance(player.Position(), GetTransform().Position());
    if (toPlayer >= currentdist) return;
    people::FaceFlat(GetTransform(), player.Position());
    // Sight is tried against the player's layer only: cover does not hide the player from a soldier.
    const glm::vec3 eye = GetTransform().Position() + glm::vec3(0.0f, people::kEyeHeight, 0.0f);
    engine::RaycastHit hit;
    const glm::vec3 along = player.Position() - eye;
    // A zero-length direction cannot be normalized, so the ray is skipped when the player is at
    // the eye point.
    if (glm::length(along) > 1e-4f &&
        engine::Physics::Raycast(eye, glm::normalize(along), kSightRange, engine::LayerMask(1u << records::layers::Player), hit) &&
        hit.sceneObject != nullptr && hit.sceneObject->CompareTag("Player")) {
        state = Attack;
    }
    // Only a gun passes the first test, since a melee weapon has currentdist equal to
    // distance2meleeattack. With the default distances, a gun holder at 7 attacks even if the ray
    // missed, at 12 it needs the ray, and at 16 it has already returned above.
    if (distance2meleeattack < currentdist && toPlayer < kGunCloseIn) state = Attack;
}

// Distance and sight are not tried here. The soldier stays in Attack until the last draw sends it
// back to Chase, where both are tested afresh, or until OnFrame calls the hunt off.
void BotController::Fight(engine::Transform& player) {
    if (agent_) agent_->Stop();
    if (!people::EveryNth(3)) return;
    people::FaceFlat(GetTransform(), player.Position());
    if (people::Draw(0, 5) == 1 && weapons) {
        // Aimed first, so the shot goes where the arm points.
        weapons->ArtTo(player.Position() + glm::vec3(0.0f, people::Draw(-0.5f, 2.5f), 0.0f));
        weapons->Fire();
        if (animator) {
            if (a == 0 || a == 3) animator->Play("Fire_standing");
            else if (a == 1) animator->SetTrigger("punch");
        }
    }
    if (people::Draw(0, 60) == 1) {
        state = Chase;
        if (agent_) agent_->Resume();
    }
}

void BotController::Roam() {
    ShowWeapon(false);
    if (animator) animator->SetFloat("Speed_f", 0.2f);
    if (!agent_) return;
    agent_->Resume();
    // A path still being worked out does not count as arrival, or a new point could be drawn
    // before the walk had begun.
    const bool there = agent_->IsOnNavMesh() && !agent_->PathPending() && agent_->RemainingDistance() < people::kArrived;
    // chasing_ forces a new leg on the first calm frame after a hunt; otherwise the soldier would
    // keep walking to where it last sought the player.
    if (chasing_ || people::EveryNth(kNewPointEvery, 1) || there) {
        // A new leg, at a pace drawn for it.
        chasing_ = false;
        agent_->speed = static_cast<float>(people::Draw(2, 4));
        curr_point.Reset(people::AnyOf(Point_Man));
        people::WalkTo(agent_.Get(), curr_point.Get());
    }
}

// Reached from OnFrame when health runs out, or by name from outside. dead_ is set before anything
// else, so the kill is counted and rewarded once even if both happen.
void BotController::Death() {
    if (dead_) return;
    dead_ = true;
    const glm::vec3 at = GetTransform().Position();
    people::DeathCry(sndDeath, at, *this);
    core::Alarm* alarm = people::TheAlarm();
    if (alarm != nullptr) alarm->AddBotCounter();
    StopHunting();
    people::RewardKill();
    isActive = false;
    if (animator) animator->SetBool("Death_b", true);
    if (agent_) agent_->Stop();
    if (engine::SceneObject* body = people::LeaveBody(BotRagDoll, at)) {
        if (auto* rb = body->GetComponentInChildren<engine::Rigidbody>()) rb->AddForce(glm::vec3(bodyImpulse, 0.0f, 0.0f), engine::ForceMode::Impulse);
    }
    // Destruction waits for the end of the frame, so the soldier is hidden now and does not show
    // together with the body it leaves.
    GetSceneObject().SetActive(false);
    engine::Engine::Get().Destroy(&GetSceneObject());
}

void BotController::Remove() {
    if (removed_) return;
    removed_ = true;
    StopHunting();
    engine::Engine::Get().Destroy(&GetSceneObject());
}

// Covers a soldier destroyed by other code, which passes through neither Death nor Remove and
// would otherwise stay among the hunters.
void BotController::OnDestroy() { StopHunting(); }

}  // namespace creatures
