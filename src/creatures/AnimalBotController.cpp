/*
 * Drives one animal from spawn to removal, with OnFrame as the hub. A frame first handles the
 * reasons to hold still, then death, then turns and moves by the current state; after that it
 * measures the player and settles the facing and _runSpeed that the next frame's movement uses.
 * Hits just lower healthCurrent, and a later frame finds it at 0 and calls Death. While wtmr runs,
 * the animal moves but neither draws a new state nor reacts to the player. Chases are recorded in
 * one static list, which each animal reaches by index.
 */
#include "creatures/AnimalBotController.h"

#include "combat/WeaponKinds.h"
#include "core/Alarm.h"
#include "core/ItemActions.h"
#include "core/PlayerProgress.h"
#include "creatures/SpawnAnimalBot.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "records/GameState.h"
#include "records/Layers.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "survival/PlayerData.h"

#include <algorithm>
#include <cmath>

namespace creatures {

ENGINE_COMPONENT(AnimalBotController, "AnimalBotController") {
    c.Field("type", &AnimalBotController::type);
    c.Field("state", &AnimalBotController::state);
    c.Field("isAggressive", &AnimalBotController::isAggressive);
    c.Field("isAlive", &AnimalBotController::isAlive);
    c.Field("healthMax", &AnimalBotController::healthMax, engine::Above(0, 1000000));
    c.Field("healthCurrent", &AnimalBotController::healthCurrent);
    c.Field("damage", &AnimalBotController::damage);
    c.Field("attackTime", &AnimalBotController::attackTime);
    c.Field("distToFollow", &AnimalBotController::distToFollow);
    c.Field("distToAttack", &AnimalBotController::distToAttack);
    c.Field("attackingPlace", &AnimalBotController::attackingPlace);
    c.Field("farDistance", &AnimalBotController::farDistance);
    c.Field("aggressiveDistanceFromSP", &AnimalBotController::aggressiveDistanceFromSP);
    c.Field("parentSpawnPoint", &AnimalBotController::parentSpawnPoint);
    c.Field("moveSpeed", &AnimalBotController::moveSpeed);
    c.Field("moveback", &AnimalBotController::moveback);
    c.Field("wtmr", &AnimalBotController::wtmr);
    c.Field("time2death", &AnimalBotController::time2death);
    c.Field("pickLootIntoInventory", &AnimalBotController::pickLootIntoInventory);
    c.Field("lootType", &AnimalBotController::lootType);
    c.Field("lootTemplate", &AnimalBotController::lootTemplate);
    c.Field("spine", &AnimalBotController::spine);
    c.Field("meshRenderer", &AnimalBotController::meshRenderer);
    c.Field("materials", &AnimalBotController::materials);
    c.Field("materialNumber", &AnimalBotController::materialNumber);
    c.Field("isRandomMaterial", &AnimalBotController::isRandomMaterial);
    c.Field("soundAttack", &AnimalBotController::soundAttack);
    c.Field("soundGetHit", &AnimalBotController::soundGetHit);
    c.Field("soundDeath", &AnimalBotController::soundDeath);
    c.Method("Death", &AnimalBotController::Death);
    c.Method("GetHit", &AnimalBotController::GetHit);
    c.Method("SetActive", &AnimalBotController::SetActive);
}

namespace {

// Both factors multiply _runSpeed, which the reactions in OnFrame set to moveSpeed or 0. With a
// moveSpeed of 1, a walk covers 2.5 units a second and a run 4.5.
constexpr float kWalkFactor = 2.5f;
constexpr float kRunFactor = 4.5f;
constexpr float kDeadZone = 1.5f;    // closer than this a chaser neither turns nor bites
constexpr float kShoreProbe = 2.5f;  // how far ahead the walker looks for land
constexpr float kShoreReach = 0.6f;
constexpr float kSteepest = 45.0f;   // degrees: the ground ahead may lie this far up or down
constexpr int kKillExperience = 50;

// Whether the mesh lies under or over `ahead`, up or down a slope as steep as can be walked.
bool LandAhead(const engine::NavMeshData& mesh, const glm::vec3& ahead, engine::NavAreaMask areas) {
    // At 45 degrees this is 2.5 * 1 = 2.5, so the loop tries height offsets 0, 0.6, 1.2 and so on
    // up to 3.0, the last one within 2.5 + 0.6 = 3.1.
    const float steepest = kShoreProbe * std::tan(glm::radians(kSteepest));
    for (float up = 0.0f; up <= steepest + kShoreReach; up += kShoreReach) {
        if (mesh.NearestPolygon(ahead + glm::vec3(0.0f, up, 0.0f), kShoreReach, areas) != 0) return true;
        // Offset 0 is skipped here because the search above has just covered it.
        if (up > 0.0f && mesh.NearestPolygon(ahead - glm::vec3(0.0f, up, 0.0f), kShoreReach, areas) != 0) return true;
    }
    return false;
}

// Degrees about the vertical axis, with 0 along +Z and 90 along +X: a target 3 units along +X
// gives atan2(3, 0) = 90. Yaw and FaceYaw use the same convention, so their results can be added
// and compared. Height differences are ignored.
float YawTowards(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    return glm::degrees(std::atan2(d.x, d.z));
}

}  // namespace

// The list outlives the animals in it. A new entry may move the whole vector in memory, so an
// animal keeps an index and fetches its entry afresh through MyMeeting instead of holding a
// pointer.
std::vector<AnimalBotController::Meeting>& AnimalBotController::Meetings() {
    static std::vector<Meeting> met;
    return met;
}

// Null until the animal has chased the player, and also when the list has become shorter than the
// stored index, so callers must test the result.
AnimalBotController::Meeting* AnimalBotController::MyMeeting() {
    auto& met = Meetings();
    if (meeting_ < 0 || meeting_ >= static_cast<int>(met.size())) return nullptr;
    return &met[static_cast<size_t>(meeting_)];
}

int AnimalBotController::DrawMaterial(int count) { return count <= 1 ? 0 : engine::Random::Range(0, count); }

void AnimalBotController::OnCreate() {
    if (meshRenderer && !materials.empty()) {
        if (isRandomMaterial) materialNumber = DrawMaterial(static_cast<int>(materials.size()));
        // Brings a number set in the scene into range: with 3 materials, 5 becomes 2 and -1
        // becomes 0.
        materialNumber = std::clamp(materialNumber, 0, static_cast<int>(materials.size()) - 1);
        meshRenderer->material = materials[static_cast<size_t>(materialNumber)];
    }
    if (!spine) spine.Reset(GetTransform().Find(services::names::kSpine));
    if (PlayerTransform() == nullptr) {
        engine::Log::ErrorAt(this, "AnimalBotController -> gameController or playerTrf is not set\n{0}",
                             "no player's body in the scene");
    }
    // A new animal starts at full health, whatever healthCurrent was set to before.
    healthCurrent = healthMax;
    sound.Reset(GetComponent<engine::AudioSource>());
    // One flag covers all three sounds. Without both the attack and the death clip, PlaySound
    // stays silent for hits as well.
    hasSound = soundAttack.IsValid() && soundDeath.IsValid();
    _animator.Reset(GetComponent<engine::Animator>());
    agent_.Reset(GetComponent<engine::NavAgent>());
    // Starts the distance count here; otherwise the first frame would add the whole way from the
    // world's origin to travelled.
    lastPosition_ = GetTransform().Position();
    if (agent_) {
        agent_->updateRotation = false;  // the state machine turns the body
        // The sea floor is baked into the mesh as water (for swimmers and queries): a land
        // animal walks the land only, and its shore probe finds no land on the sea floor.
        if (type != BotType::Fish) agent_->areaMask &= ~engine::NavAreaBit(engine::nav_area::Water);
    }
}

// The state is set directly, without ChangeState, so that a fish starts in Walk with no clip
// requested.
void AnimalBotController::OnEnable() {
    state = BotState::Walk;
    if (type != BotType::Fish) CrossFade("walk");
}

engine::Transform* AnimalBotController::PlayerTransform() const {
    engine::SceneObject* body = services::Get<services::PlayerBody>();
    return body != nullptr ? &body->GetTransform() : nullptr;
}

// ---------------------------------------------------------------- states, clips, sounds

bool AnimalBotController::HasClip(const std::string& clip) {
    // Looks the animator up again if it is still missing, so this also works before OnCreate has
    // run. Without one, no clip counts as present and CrossFade does nothing.
    if (!_animator) _animator.Reset(GetComponent<engine::Animator>());
    if (!_animator) return false;
    return std::any_of(_animator->states.begin(), _animator->states.end(),
                       [&](const engine::AnimatorState& s) { return s.name == clip; });
}

void AnimalBotController::CrossFade(const std::string& clip) {
    if (HasClip(clip)) _animator->Play(clip);
}

// Just Run draws a new turn speed, in degrees a second. Walk keeps the one it finds, so an animal
// that slows from a run goes on curving the same way. Idle and Attack have no movement case in
// OnFrame and stand still.
void AnimalBotController::ChangeState(BotState a) {
    state = a;
    switch (a) {
        case BotState::Idle: CrossFade("idle"); break;
        case BotState::Walk: CrossFade("walk"); break;
        case BotState::Run:
            CrossFade(HasClip("run") ? "run" : "walk");
            _turnSpeed = engine::Random::Range(-65.0f, 65.0f);
            break;
        case BotState::Attack: CrossFade("attack"); break;
        default: break;
    }
}

void AnimalBotController::PlaySound(const engine::AudioClip& clip) {
    if (!hasSound || !sound) return;
    if (!sound->clip.IsValid() || sound->clip.name != clip.name) sound->clip = clip;
    sound->Play();
}

void AnimalBotController::SetWorldActive(bool on) {
    frozen = !on;
    // Stops the animal at once instead of at its next frame; OnFrame repeats the stop for as long
    // as it is frozen.
    if (frozen) Move(0.0f, 0.0f);
}

// ---------------------------------------------------------------- movement

float AnimalBotController::Yaw() const {
    const glm::vec3 f = GetTransform().Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

// Replaces the whole rotation, so any pitch or roll the body had is lost.
void AnimalBotController::FaceYaw(float yaw) {
    GetTransform().SetRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void AnimalBotController::Move(float speedFactor, float dt) {
    engine::Transform& t = GetTransform();
    // A model that faces backwards travels against its own forward axis. The shore probe uses the
    // same direction, so it looks where the animal is going and not where the model points.
    glm::vec3 along = moveback ? -t.Forward() : t.Forward();
    const float speed = _runSpeed * speedFactor;
    engine::NavWorld* world = engine::NavWorld::Active();
    const engine::NavMeshData* mesh = agent_ && world != nullptr ? world->Mesh() : nullptr;
    // A mesh is set only when there is an agent, so the agent can be used below wherever mesh is
    // not null. An animal without an agent skips the shore test and moves its transform.
    const bool onMesh = mesh != nullptr && agent_->IsOnNavMesh();
    // At the shore the animal turns about. Once turned, it walks on for the time it only moves:
    // probing again at once would turn it back and forth on the spot where land lies neither
    // ahead nor behind. Off the mesh (set down in the sea) it probes every step, so it never
    // walks on into the water but waits, turned, until land lies ahead.
    if (mesh != nullptr && speed > 0.0f && (wtmr <= 0.0f || !onMesh) &&
        !LandAhead(*mesh, t.Position() + along * kShoreProbe, agent_->areaMask)) {
        // Off the mesh this block is entered on every step without land ahead, but the turn
        // happens once per 3 seconds: while wtmr still runs, the animal just waits.
        if (wtmr <= 0.0f) {
            FaceYaw(Yaw() + 180.0f);
            _turnSpeed = 0.0f;
            wtmr = 3.0f;
            // The direction was worked out before the turn, so it must be reversed too, or this
            // step would still head for the water.
            along = -along;
        }
        if (!onMesh) return;
    }
    if (onMesh) {
        // The crowd moves the body after the frame.
        agent_->speed = std::max(speed, 0.01f);
        // Standing still is also sent, as a zero velocity, so that it replaces the request of an
        // earlier frame.
        agent_->RequestVelocity(along * speed);
        return;
    }
    // Only this path uses dt: the crowd is given a velocity, while here the step itself is made.
    t.Translate(along * speed * dt);
}

// ---------------------------------------------------------------- each frame

void AnimalBotController::OnFrame() {
    const float dt = engine::Time::Delta();
    // Measured before the early returns, because the crowd moves the body after the frame and that
    // step has to be counted even if the animal now holds still.
    travelled += glm::distance(lastPosition_, GetTransform().Position());
    lastPosition_ = GetTransform().Position();
    const survival::PlayerData* vitals = services::Get<survival::PlayerData>();
    if (frozen || (vitals != nullptr && vitals->gameState() != records::GameState::Play)) {
        Move(0.0f, 0.0f);
        return;
    }
    // Must come before the health test: health is still 0 after death, and Death would otherwise
    // run again each frame and hand out its loot and experience repeatedly. A frozen body does not
    // get this far, so its countdown waits.
    if (!isAlive) {
        Move(0.0f, 0.0f);
        DelayedDestroy();
        return;
    }
    if (healthCurrent <= 0) {
        Death();
        return;
    }
    // Without a spawn point the distance keeps its old value, 0 by default, so such an animal
    // counts as being at home.
    if (parentSpawnPoint) {
        currentDistanceFromSP = glm::distance(parentSpawnPoint->GetTransform().Position(), GetTransform().Position());
    }
    // A wound changes the temperament by distance from home. With the default radius of 70, a
    // wounded Calm animal turns Aggressive at 50, falls back to Calm at 75 and is roused again
    // when it returns. Weak turns to Flee and stays so. An unhurt animal keeps the temperament it
    // was given.
    if (healthCurrent < healthMax) {
        if (currentDistanceFromSP < aggressiveDistanceFromSP) {
            if (isAggressive == BotAggressiveness::Weak) isAggressive = BotAggressiveness::Flee;
            else if (isAggressive == BotAggressiveness::Calm) isAggressive = BotAggressiveness::Aggressive;
        } else if (isAggressive == BotAggressiveness::Aggressive) {
            isAggressive = BotAggressiveness::Calm;
        }
    }
    switch (state) {
        case BotState::Walk:
            FaceYaw(Yaw() + _turnSpeed * dt);
            Move(kWalkFactor, dt);
            break;
        case BotState::Run:
            FaceYaw(Yaw() + _turnSpeed * dt);
            Move(kRunFactor, dt);
            break;
        default: Move(0.0f, dt); break;
    }
    // Stopping at exactly 0 matters, because the test further down compares wtmr with 0.0f for
    // equality.
    wtmr = std::max(wtmr - dt, 0.0f);
    // With the default timers, an animal that stays in a border volume has 4 seconds before
    // DelayedDestroy starts its own 10, so it goes after about 14. Death is not called on this
    // path, so there is no loot or experience.
    if (water) {
        if (time2death > 0.0f) time2death -= dt;
        if (time2death <= 0.0f) DelayedDestroy();
    }
    engine::Transform* player = PlayerTransform();
    const glm::vec3 here = GetTransform().Position();
    const bool onLand = player != nullptr && GetSceneObject().CompareTag("Animal");
    if (onLand) {
        // Measured even while the animal only moves: one that keeps turning from shores
        // would otherwise never be found far from the player, nor removed.
        currentDistance = glm::distance(here, player->Position());
        nearest = std::min(nearest, currentDistance);
        if (Meeting* m = MyMeeting()) m->nearest = std::min(m->nearest, currentDistance);
        // The object lasts until the end of the frame, so the rest of this function may still use
        // its members.
        if (currentDistance > farDistance) RemoveAndDestroy();
    }
    if (wtmr != 0.0f) return;

    tmr += dt;
    // tmr is not set back, so after the first second there is a draw on every frame. About 3 draws
    // in 80 change the state, which at 60 frames a second is roughly two changes a second.
    if (tmr > 1.0f) {
        switch (engine::Random::Range(0, 80)) {
            case 2: ChangeState(BotState::Walk); break;
            case 1: ChangeState(BotState::Run); break;
            case 0: ChangeState(BotState::Idle); break;
            default: break;
        }
    }
    if (onLand) {
        const glm::vec3 there = player->Position();
        bool reacted = false;
        if (currentDistance < distToFollow) {
            if (isAggressive == BotAggressiveness::Aggressive && currentDistance > kDeadZone &&
                currentDistanceFromSP < aggressiveDistanceFromSP) {
                _runSpeed = moveSpeed;
                // The index is read before the entry is added, which makes it the new entry's
                // position. It is set once, so an animal that breaks off and returns continues the
                // same record.
                if (meeting_ < 0) {
                    meeting_ = static_cast<int>(Meetings().size());
                    Meetings().push_back({type, currentDistance, 0, 0, false});
                }
                // A backwards model gets half a turn more, since Move takes it against its forward
                // axis and it would otherwise walk away from the player.
                FaceYaw(YawTowards(here, there) + (moveback ? 180.0f : 0.0f));
                const glm::vec3 mouth = attackingPlace ? attackingPlace->GetTransform().Position() : here;
                if (canAttack) {
                    if (glm::distance(there, mouth) < distToAttack) Bite();
                } else if (attackTimer <= 0.0f) {
                    canAttack = true;
                    attackTimer = attackTime;
                } else {
                    // The pause runs down only in frames spent chasing; if the player gets out of
                    // range, it resumes later from where it stopped.
                    attackTimer -= dt;
                }
                // Stops the animal a little inside its reach: with distToAttack at 5 it halts
                // below 4.25. The flag keeps the line after this block from restoring the speed.
                if (currentDistance < distToAttack * 0.85f) {
                    _runSpeed = 0.0f;
                    reacted = true;
                }
            } else if (isAggressive == BotAggressiveness::Flee && currentDistance > 0.0f) {
                // Fleeing changes the heading and not the pace, so an idle animal turns away on
                // the spot.
                FaceYaw(YawTowards(here, there) + 180.0f);
            }
        }
        // Also restores the speed inside the dead zone, where the chase branch is skipped: an
        // animal that close carries on along its heading instead of stopping.
        if (!reacted) _runSpeed = moveSpeed;
    }
    // Fish neither chase nor flee, and use a fixed range of 180 in place of farDistance.
    if (player != nullptr && type == BotType::Fish) {
        currentDistance = glm::distance(here, player->Position());
        if (currentDistance > 180.0f) RemoveAndDestroy();
        _runSpeed = moveSpeed;
    }
}

// The damage is rolled once, so the player's loss and the meeting's record agree. The Attack state
// holds the animal still until a later random draw picks Walk or Run.
void AnimalBotController::Bite() {
    const int roll = combat::DamageRoll(damage);
    if (survival::PlayerData* vitals = services::Get<survival::PlayerData>()) vitals->ChangeHealth(-static_cast<float>(roll));
    if (Meeting* m = MyMeeting()) {
        ++m->bites;
        m->healthTaken += roll;
    }
    PlaySound(soundAttack);
    ChangeState(BotState::Attack);
    canAttack = false;
}

// ---------------------------------------------------------------- hits, death, removal

void AnimalBotController::GetHit(int dmg) {
    // A hit of 5 on 3 health leaves 0, not -2. The upper bound is kept at 0 or more because
    // std::clamp needs its bounds in order.
    healthCurrent = std::clamp(healthCurrent - dmg, 0, std::max(healthMax, 0));
    PlaySound(soundGetHit);
}

void AnimalBotController::Death() {
    isAlive = false;
    state = BotState::Death;
    if (Meeting* m = MyMeeting()) m->killed = true;
    if (survival::PlayerData* vitals = services::Get<survival::PlayerData>()) ++vitals->counterKilled[static_cast<int>(type)];
    if (pickLootIntoInventory) {
        if (core::ItemActions* actions = services::Get<core::ItemActions>()) {
            actions->LootTheItem(lootType, 1);
            actions->LootTheItem(records::ItemType::AnimalSkin, 1);
        }
    } else if (lootTemplate) {
        engine::Engine::Get().Instantiate(lootTemplate, GetTransform().Position(), GetTransform().Rotation());
    }
    // A fish has given its loot and been counted by now, but it leaves no body and brings no
    // experience, alarm count or sound.
    if (type == BotType::Fish) {
        RemoveAndDestroy();
        return;
    }
    Move(0.0f, 0.0f);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    // Played directly, since ChangeState has no clip for the Death state.
    CrossFade("death");
    if (auto* progress = services::Get<core::PlayerProgress>()) progress->PlayerXPAdd(kKillExperience);
    if (auto* alarm = services::Get<core::Alarm>()) alarm->AddBotCounter();
    PlaySound(soundDeath);
}

// Takes one frame off the countdown per call, so it has to be called every frame until the time is
// up. Making the collider a trigger stops the body from blocking others meanwhile.
void AnimalBotController::DelayedDestroy() {
    if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
    _deadTimer -= engine::Time::Delta();
    if (_deadTimer < 0.0f) RemoveAndDestroy();
}

// One frame can ask for removal by several routes, such as drowning and distance, so the flag lets
// the first through. Both lists must drop the object before it is destroyed, or they would keep a
// pointer to nothing.
void AnimalBotController::RemoveAndDestroy() {
    if (removed_) return;
    removed_ = true;
    engine::SceneObject* self = &GetSceneObject();
    if (parentSpawnPoint) SpawnAnimalBot::RemoveFrom(parentSpawnPoint->bots, self);
    SpawnAnimalBot::RemoveFrom(SpawnAnimalBot::Bots(), self);
    engine::Engine::Get().Destroy(self);
}

// ---------------------------------------------------------------- water borders

bool AnimalBotController::IsBorder(const engine::Collider& other) const {
    const engine::SceneObject& o = other.GetSceneObject();
    // Holds for a living animal outside the fish layer that touches a collider tagged as a border.
    // Entering and leaving share this test, so both react to the same volumes.
    return !o.CompareTag("Player") && healthCurrent > 0 && GetSceneObject().layer != records::layers::Botfish &&
           o.CompareTag("botBorder");
}

// Sends the animal back the way it came. wtmr gives it 3 seconds of straight movement, with no
// chase or random state to turn it round again, and a fresh time2death to get out in.
void AnimalBotController::OnTriggerEnter(engine::Collider& other) {
    if (!IsBorder(other)) return;
    time2death = 4.0f;
    water = true;
    wtmr = 3.0f;
    _turnSpeed = 0.0f;
    FaceYaw(Yaw() + 180.0f);
    engine::Log::DebugAt(this, "Enter In {0}", other.GetSceneObject().name);
}

void AnimalBotController::OnTriggerLeave(engine::Collider& other) {
    if (!IsBorder(other)) return;
    time2death = 4.0f;
    water = false;
}

}  // namespace creatures
