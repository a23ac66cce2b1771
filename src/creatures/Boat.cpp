/*
 * Lets the player board, steer and leave a boat that floats at a fixed height. Touching its
 * trigger seats the player; each physics step then turns input into velocity and yawRate, and
 * Drive moves the hull unless something solid is in the way. The heading in yaw_ and the height in
 * floatY_ are taken on the first frame and written back with every move. PlaceRider returns the
 * player to the seat after each physics step and each frame, until Leave clears inBoat and sets
 * the player down at LandingSpot.
 */
#include "creatures/Boat.h"

#include "creatures/BoatBtn.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "records/Layers.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "survival/FirstPersonController.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace creatures {

ENGINE_COMPONENT(Boat, "Boat") {
    c.Field("speed", &Boat::speed);
    c.Field("speedRot", &Boat::speedRot);
    c.Field("timer", &Boat::timer);
    c.Field("waterDrag", &Boat::waterDrag);
    c.Field("turnDrag", &Boat::turnDrag);
    c.Field("waterline", &Boat::waterline);
    c.Field("landReach", &Boat::landReach);
    c.Field("motor", &Boat::motor);
    c.Method("Leave", &Boat::Leave);
}

namespace {

// The solid things a hull or a standing player can meet: not the player's body, not the water's volumes.
constexpr engine::LayerMask kSolid =
    engine::AllLayers & ~(1u << records::layers::Player) & ~(1u << records::layers::Water);

glm::quat Heading(float yaw) { return glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace

void Boat::OnFirstFrame() {
    if (!btn) btn.Reset(services::Named(services::names::kBoatButton));
    if (!pltr) {
        if (engine::SceneObject* body = services::Get<services::PlayerBody>()) pltr.Reset(&body->GetTransform());
    }
    if (!rb) rb.Reset(GetComponent<engine::Rigidbody>());
    if (pltr) walker_.Reset(pltr->GetSceneObject().GetComponent<survival::FirstPersonController>());
    // The solid box serves as the hull for the collision tests, while trigger boxes are passed
    // over. With no solid box, Blocked reports false everywhere.
    for (engine::BoxCollider* box : GetComponents<engine::BoxCollider>()) {
        if (!box->isTrigger) hull_.Reset(box);
    }
    floatY_ = GetTransform().Position().y;
    yaw_ = GetTransform().Euler().y;
    GetTransform().SetRotation(Heading(yaw_));
    if (btn && !inBoat) btn->SetActive(false);
}

void Boat::OnTriggerEnter(engine::Collider& other) {
    // The timer keeps a player who has just left, and may still be near the trigger, from being
    // seated again at once.
    if (inBoat || timer > 0.0f || !pltr || !other.GetSceneObject().CompareTag("Player")) return;
    Board();
}

void Boat::Board() {
    inBoat = true;
    ++boardings_;
    SetRider(true);
    if (btn) {
        btn->SetActive(true);
        if (auto* leave = btn->GetComponent<BoatBtn>()) leave->boat.Reset(this);
    }
    FacePlayer();
    PlaceRider();
    if (motor) motor->Play();
}

void Boat::Leave() {
    if (!inBoat) return;
    // Cleared before the player is moved, because PlaceRider checks it and would otherwise pull
    // them back to the seat.
    inBoat = false;
    timer = kReboard;
    SetRider(false);
    if (btn) btn->SetActive(false);
    if (motor) motor->Stop();
    if (pltr) pltr->SetPosition(LandingSpot());
}

// Aboard, the seat holds the player up, so gravity and head bob are switched off, as is the audio
// source on the player's body. Leave undoes all of it.
void Boat::SetRider(bool aboard) {
    if (!pltr) return;
    if (auto* steps = pltr->GetSceneObject().GetComponent<engine::AudioSource>()) steps->SetEnabled(!aboard);
    if (walker_) {
        walker_->m_UseGravity = !aboard;
        walker_->m_UseHeadBob = !aboard;
    }
}

void Boat::FacePlayer() {
    if (!pltr) return;
    // The boat's heading, the player's own pitch and roll.
    glm::vec3 euler = pltr->Euler();
    euler.y = yaw_;
    pltr->SetEuler(euler);
}

void Boat::PlaceRider() {
    if (inBoat && pltr) pltr->SetPosition(GetTransform().Position() + glm::vec3(0.0f, kSeat, 0.0f));
}

void Boat::OnFrame() {
    timer = std::max(0.0f, timer - engine::Time::Delta());
    PlaceRider();
}

void Boat::OnPhysicsStep() {
    const float dt = engine::Time::FixedStep();
    float push = 0.0f, turn = 0.0f;
    if (inBoat) {
        const float vertical = engine::Input::Axis("Vertical");
        const float horizontal = engine::Input::Axis("Horizontal");
        // The view is turned to the bow only while steering, so a rider who lets go of the
        // controls can look around.
        if (std::abs(vertical) > kStick) {
            FacePlayer();
            push = speed * vertical;
        }
        if (std::abs(horizontal) > kStick) {
            FacePlayer();
            turn = speedRot * horizontal;
        }
    }
    const glm::vec3 forward = Heading(yaw_) * glm::vec3(0.0f, 0.0f, 1.0f);
    velocity += forward * push * dt;
    // A drag of 1 with a step of 0.02 keeps 98 percent of the speed. The floor of 0 stops a very
    // large drag from reversing the boat.
    velocity *= std::max(0.0f, 1.0f - waterDrag * dt);
    // The water lets a boat glide ahead, not sideways.
    velocity = forward * glm::dot(velocity, forward) + (velocity - forward * glm::dot(velocity, forward)) * 0.9f;
    yawRate = (yawRate + turn * dt) * std::max(0.0f, 1.0f - turnDrag * dt);
    Drive(dt);
    PlaceRider();
    // Louder with speed: 0.35 at rest, 0.675 at 3 units a second and full volume from 6 up.
    if (motor && inBoat) motor->volume = 0.35f + 0.65f * std::min(1.0f, glm::length(velocity) / 6.0f);
}

void Boat::Drive(float dt) {
    // A boat practically at rest skips the move and its overlap query.
    if (glm::length(velocity) < 1e-4f && std::abs(yawRate) < 1e-3f) return;
    glm::vec3 position = GetTransform().Position() + velocity * dt;
    position.y = floatY_;
    const float yaw = yaw_ + yawRate * dt;
    if (Blocked(position, yaw)) {
        // Aground, or against the jetty: it stops there; it may still turn where it lies.
        velocity = glm::vec3(0.0f);
        position = GetTransform().Position();
        // Second try, with the new heading at the old position. If that is blocked too, yaw_ keeps
        // its old value and the boat stays as it was.
        if (Blocked(position, yaw)) {
            yawRate = 0.0f;
            return;
        }
    }
    yaw_ = yaw;
    if (rb) {
        rb->MovePosition(position);
        rb->MoveRotation(Heading(yaw_));
    } else {
        GetTransform().SetPosition(position);
        GetTransform().SetRotation(Heading(yaw_));
    }
}

// The hull's own box and the seated rider lie inside the tested space; if they counted, the boat
// would block itself.
bool Boat::Ours(const engine::Collider& c) const {
    const engine::Transform& t = c.GetTransform();
    if (t.IsChildOf(&GetTransform())) return true;
    return pltr && t.IsChildOf(pltr.Get());
}

bool Boat::Blocked(const glm::vec3& position, float yaw) const {
    if (!hull_) return false;
    const glm::quat turn = Heading(yaw);
    const glm::vec3 scale = GetTransform().LossyScale();
    // The overlap test takes half sizes, so a box 4 long at scale 1 gives 2. The box centre below
    // is scaled and turned with the boat, since it may lie off the boat's origin.
    const glm::vec3 half = hull_->size * scale * 0.5f;
    const glm::vec3 centre = position + turn * (hull_->center * scale);
    for (const engine::Collider* c : engine::Physics::OverlapBox(centre, half, turn, kSolid)) {
        if (!Ours(*c)) return true;
    }
    return false;
}

glm::vec3 Boat::LandingSpot() const {
    const glm::vec3 seat = GetTransform().Position();
    const float sea = floatY_ - waterline;
    float halfHeight = 0.9f, radius = 0.4f;
    if (const auto* capsule = pltr ? pltr->GetSceneObject().GetComponent<engine::CharacterCapsule>() : nullptr) {
        halfHeight = capsule->height * 0.5f;
        radius = capsule->radius;
    }
    const glm::vec3 forward = Heading(yaw_) * glm::vec3(0.0f, 0.0f, 1.0f);
    constexpr int kWays = 16;
    for (float reach = 2.0f; reach <= landReach; reach += 1.5f) {
        bool found = false;
        glm::vec3 best(0.0f);
        // Below the lowest possible value of -1, so that even a spot straight astern can be
        // chosen.
        float bestAhead = -2.0f;
        for (int k = 0; k < kWays; ++k) {
            const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kWays;
            const glm::vec3 way(std::sin(a), 0.0f, std::cos(a));
            const glm::vec3 above = seat + way * reach + glm::vec3(0.0f, 6.0f, 0.0f);
            engine::RaycastHit hit;
            if (!engine::Physics::Raycast(above, glm::vec3(0.0f, -1.0f, 0.0f), 40.0f, kSolid, hit)) continue;
            if (hit.collider != nullptr && Ours(*hit.collider)) continue;
            // Footing must be at least 0.15 above the sea and no steeper than about 45 degrees,
            // where the normal's height falls to 0.7.
            if (hit.point.y < sea + 0.15f || hit.normal.y < 0.7f) continue;
            // The position is the middle of the body: with a half height of 0.9 it lies 1.0 above
            // the ground, leaving a gap of 0.1 under the feet.
            const glm::vec3 stand = hit.point + glm::vec3(0.0f, halfHeight + 0.1f, 0.0f);
            bool clear = true;
            for (const engine::Collider* c : engine::Physics::OverlapSphere(stand + glm::vec3(0.0f, 0.2f, 0.0f), radius, kSolid)) {
                if (!Ours(*c)) clear = false;
            }
            // Of the footing at this reach, the one most ahead of the bow.
            const float ahead = glm::dot(way, forward);
            if (clear && ahead > bestAhead) {
                bestAhead = ahead;
                best = stand;
                found = true;
            }
        }
        if (found) return best;
    }
    // Out at sea: into the water off the boat's side.
    const glm::vec3 side = Heading(yaw_) * glm::vec3(1.0f, 0.0f, 0.0f);
    // Also the result when landReach is below 2, as the search then has no ring to try.
    return glm::vec3(seat.x, sea + 0.2f, seat.z) + side * 2.0f;
}

}  // namespace creatures
