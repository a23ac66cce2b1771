/*
 * Drives a car along waypoints and, for a cop car under an alarm, after the player. OnFrame turns
 * the wheels and sets the engine's sound, then settles wrecks and cars off the mesh, and last
 * picks DriveOn or Pursue. Pursue widens where the agent may go and joins the alarm's hunters;
 * LeavePursuit undoes both, so DriveOn must follow it and not a bare change of state. Explode pays
 * the reward and ends in Remove, while OnDestroy returns the hunter count and the spawner's place
 * however the car goes.
 */
#include "creatures/Car.h"

#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "creatures/WP.h"
#include "creatures/spawnbotonwp.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "records/Vitals.h"
#include "services/GameServices.h"

#include <algorithm>
#include <cmath>

namespace creatures {

ENGINE_COMPONENT(Car, "Car") {
    c.Field("agent", &Car::agent);
    c.Field("player", &Car::player);
    c.Field("current_wp", &Car::current_wp);
    c.Field("target", &Car::target);
    c.Field("res_Car", &Car::res_Car);
    c.Field("spawnbot", &Car::spawnbot);
    c.Field("inBrakeZone", &Car::inBrakeZone);
    c.Field("inPlayerZone", &Car::inPlayerZone);
    c.Field("cop", &Car::cop);
    c.Field("migalka_sound", &Car::migalka_sound);
    c.Field("migalka_red", &Car::migalka_red);
    c.Field("migalka_blue", &Car::migalka_blue);
    c.Field("template", &Car::officer);
    c.Field("spawncop", &Car::spawncop);
    c.Field("engineSound", &Car::engineSound);
    c.Field("engineVolume", &Car::engineVolume, engine::Within(0, 1));
    c.Field("hearing", &Car::hearing, engine::Above(0, 10000));
    c.Field("wheels", &Car::wheels);
    c.Field("wheelRadius", &Car::wheelRadius, engine::Above(0, 100));
    c.Method("Explode", &Car::Explode);
}

namespace {
constexpr float kStopShort = 4.0f;   // a pursuing car stops this far short of the player
constexpr float kNextWaypoint = 5.0f;
constexpr float kRetarget = 1.0f;    // metres the player moves before the pursuit's path is sought again
constexpr int kRedAt = 5;
constexpr int kBlueAfter = 9;

core::Alarm* TheAlarm() { return services::Get<core::Alarm>(); }
}  // namespace

bool Car::Counted() const {
    const core::Alarm* alarm = TheAlarm();
    return alarm != nullptr && alarm->IsHunting(this);
}

// A car with no core::Player linked has no health to lose and counts as intact.
bool Car::CanSwitch() const { return !removed_ && (!player || player->health > 0); }

// Freezing halts the agent, and OnFrame then skips the driving while wheels and sound are still
// worked.
void Car::SetWorldActive(bool on) {
    frozen = !on;
    if (!agent) return;
    if (frozen) {
        agent->SetVelocity(glm::vec3(0.0f));
        agent->Stop();
    } else {
        agent->Resume();
    }
}

void Car::OnFirstFrame() {
    // Despite its name, this is by default the core::Player on the car's own object, and OnFrame
    // reads its health as the car's. The one being chased is res_Car.
    if (!player) player.Reset(GetComponent<core::Player>());
    if (!agent) agent.Reset(GetComponent<engine::NavAgent>());
    if (!engineSound) engineSound.Reset(GetComponent<engine::AudioSource>());
    // Gives SpinWheels a true starting point; otherwise the first frame would turn the wheels by
    // the distance from the field's initial value.
    lastPosition_ = GetTransform().Position();
    if (!agent || agent->areaMask == 0) {
        // A car that may drive nowhere would stand in the road for good.
        Remove();
        return;
    }
    // Off and on again: it joins the crowd where the spawner has put it.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    agent->updateRotation = true;
    // Saved before any pursuit replaces the mask, so that LeavePursuit can put the car back on the
    // road.
    roadMask_ = agent->areaMask;
    // A path the agent already has is kept.
    if (current_wp && !agent->HasPath()) agent->SetDestination(current_wp->Position());
}

// Counted in physics steps, so the lights flash at a pace that does not depend on the frame rate.
void Car::OnPhysicsStep() { ++migalka_t; }

void Car::OnFrame() {
    if (removed_ || engine::Time::Scale() <= 0.0f) return;
    // Both run before the frozen test: HearEngine has to bring a frozen car's sound down to zero,
    // and SpinWheels keeps its last position current, so a car moved while frozen does not spin
    // its wheels in one jump later.
    SpinWheels();
    HearEngine();
    if (frozen) return;
    if (res_Car) distance = glm::distance(GetTransform().Position(), res_Car->Position());
    if (player && player->health <= 0) {
        Explode();
        return;
    }
    if (!agent || !agent->IsOnNavMesh()) {
        // Lost from the mesh, the car goes without explosion or reward.
        Remove();
        return;
    }
    const core::Alarm* alarm = TheAlarm();
    if (cop && res_Car && alarm != nullptr && alarm->status > 0) {
        if (distance >= kPursuitReach) {
            Siren(false);
            LeavePursuit();
            DriveOn();
            return;
        }
        Pursue();
        return;
    }
    if (cop) {
        Siren(false);
        LeavePursuit();
    }
    DriveOn();
}

void Car::DriveOn() {
    agent->Resume();
    // The player zone outranks the brake zone: in both at once the car stands still.
    agent->speed = inPlayerZone ? 0.0f : inBrakeZone ? kBrakeSpeed : kCruiseSpeed;
    const WP* here = current_wp ? current_wp->GetSceneObject().GetComponent<WP>() : nullptr;
    // The next waypoint is drawn 5 short of the current one, before the car comes to rest on it.
    // If there is no next one, the destination stays as it is.
    if (agent->IsOnNavMesh() && agent->RemainingDistance() < kNextWaypoint && here != nullptr) {
        if (engine::Transform* next = here->DrawNext()) {
            current_wp.Reset(next);
            agent->SetDestination(next->Position());
        }
    }
}

void Car::Pursue() {
    if (!pursuing) {
        pursuing = true;
        // A target impossibly far away makes the first distance test below succeed, so a new
        // pursuit always sends its own destination.
        sentTarget_ = glm::vec3(1e9f);
    }
    agent->areaMask = engine::AllNavAreas;
    agent->autoTraverseOffMeshLink = true;
    agent->stoppingDistance = kStopShort;
    const glm::vec3 at = res_Car->Position();
    // The target is put at the car's own height, while distance, which picks the speed and the
    // stop, includes the height difference.
    target = glm::vec3(at.x, GetTransform().Position().y, at.z);
    FlashLights();
    Siren(true);
    if (distance < kStopReach) {
        // By the player: it stands, and its officer takes over the hunt.
        agent->SetVelocity(glm::vec3(0.0f));
        agent->Stop();
        if (auto* alarm = TheAlarm()) alarm->StopHunting(this);
        // The flag is not cleared in this class, so a car that drives off and stops again does not
        // bring a second officer.
        if (!spawncop) {
            spawncop = true;
            if (officer) {
                const glm::vec3 offset(static_cast<float>(engine::Random::Range(-5, 5)), 0.0f,
                                       static_cast<float>(engine::Random::Range(-5, 5)));
                engine::Engine::Get().Instantiate(officer, GetTransform().Position() + offset,
                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            }
        }
        return;
    }
    if (auto* alarm = TheAlarm()) alarm->StartHunting(this);
    agent->Resume();
    agent->speed = distance > kStopReach && distance < kCrawlReach ? kCrawlSpeed : kPursuitSpeed;
    // Measured from the last target sent, not from the last frame, so slow movement adds up: with
    // steps of 0.4 straight ahead, the third makes 1.2 and a new path is sought.
    if (glm::distance(sentTarget_, target) > kRetarget) {
        sentTarget_ = target;
        agent->SetDestination(target);
    }
}

void Car::LeavePursuit() {
    // Done before the early return, since the count must be given back even when no pursuit is
    // marked.
    if (auto* alarm = TheAlarm()) alarm->StopHunting(this);
    if (!pursuing) return;
    pursuing = false;
    // Back to the road and the waypoint it was driving to.
    agent->areaMask = roadMask_;
    agent->stoppingDistance = 0.0f;
    agent->Resume();
    if (current_wp) agent->SetDestination(current_wp->Position());
    if (migalka_red) migalka_red->SetActive(false);
    if (migalka_blue) migalka_blue->SetActive(false);
}

void Car::FlashLights() {
    // Red comes on at step 5 and blue at step 10, where the count starts over. The count also runs
    // outside a pursuit, so after a long quiet drive it is past 9 and blue comes first.
    if (migalka_t == kRedAt) {
        if (migalka_red) migalka_red->SetActive(true);
        if (migalka_blue) migalka_blue->SetActive(false);
    } else if (migalka_t > kBlueAfter) {
        if (migalka_red) migalka_red->SetActive(false);
        if (migalka_blue) migalka_blue->SetActive(true);
        migalka_t = 0;
    }
}

void Car::Siren(bool on) {
    if (!migalka_sound) return;
    // Called on every frame of a pursuit; without the test the sound would start again each time.
    if (on && !migalka_sound->IsPlaying()) migalka_sound->Play();
    if (!on && migalka_sound->IsPlaying()) migalka_sound->Stop();
}

void Car::HearEngine() {
    if (!engineSound) return;
    // With no res_Car the distance equals the hearing range, which makes the engine silent.
    const float d = res_Car ? glm::distance(GetTransform().Position(), res_Car->Position()) : hearing;
    const float heard = frozen ? 0.0f : engineVolume * std::clamp(1.0f - d / hearing, 0.0f, 1.0f);
    // At half the hearing range with engineVolume 0.8, heard is 0.4 and the volume 0.16 / 0.8 =
    // 0.2, a quarter of full. The lower bound keeps an engineVolume of zero from dividing by zero.
    engineSound->volume = heard * heard / std::max(engineVolume, 1e-6f);  // falls off faster than the distance
    if (!engineSound->IsPlaying()) engineSound->Play();
}

void Car::SpinWheels() {
    const glm::vec3 here = GetTransform().Position();
    // Only movement along the car's nose counts, and its sign is kept, so reversing turns the
    // wheels backwards and a sideways slide does not turn them.
    const float along = glm::dot(here - lastPosition_, GetTransform().Forward());
    lastPosition_ = here;
    if (along == 0.0f) return;
    // Distance over radius is the angle in radians: 0.7 on a wheel of radius 0.35 gives 2, about
    // 115 degrees.
    const float degrees = glm::degrees(along / wheelRadius);
    for (const auto& wheel : wheels) {
        if (wheel) wheel->localRotation = wheel->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0));
    }
}

void Car::Explode() {
    // Can also be called by name, so a car already on its way out must not pay the reward again.
    if (removed_) return;
    if (records::Vitals* vitals = services::Get<records::Vitals>()) vitals->HideTargetBar();
    if (auto* progress = services::Get<core::PlayerProgress>()) {
        progress->scores += kKillReward;
        progress->PlayerXPAdd(kKillReward);
    }
    if (core::GameController* controller = core::GameController::Instance(); controller != nullptr && controller->explosion) {
        engine::Engine::Get().Instantiate(controller->explosion, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    Remove();
}

void Car::Remove() {
    if (removed_) return;
    // Guards against a second destruction, and also stops OnFrame and contact damage for as long
    // as the object still exists.
    removed_ = true;
    engine::Engine::Get().Destroy(&GetSceneObject());
}

void Car::OnDestroy() {
    if (auto* alarm = TheAlarm()) alarm->StopHunting(this);
    // Frees the car's place with its spawner, held at zero so the count cannot go negative.
    if (spawnbot) spawnbot->countbot = std::max(0, spawnbot->countbot - 1);
}

void Car::OnTriggerEnter(engine::Collider& other) {
    if (removed_ || !other.GetSceneObject().CompareTag("Player")) return;
    core::GameController* controller = core::GameController::Instance();
    if (controller != nullptr && controller->playerController) controller->playerController->GetHit(kContactDamage);
}

}  // namespace creatures
