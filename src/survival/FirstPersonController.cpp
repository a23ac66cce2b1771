/*
 * Splits the player's movement between two clocks. OnFrame catches key presses and notices
 * landings, ledges and the end of a dive; OnPhysicsStep reads the axes, builds the velocity
 * m_MoveDir and moves the capsule. m_Jump and m_Dive carry a press from the frame to the step that
 * uses it. The vertical part of m_MoveDir lasts from step to step and is changed by both, while
 * the horizontal part is rebuilt in each step. Footsteps and head bob come after the move and work
 * from the capsule's velocity.
 */
#include "survival/FirstPersonController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "survival/SwimmingController.h"

#include <utility>

namespace survival {

ENGINE_COMPONENT(FirstPersonController, "FirstPersonController") {
    c.Field("m_IsWalking", &FirstPersonController::m_IsWalking);
    c.Field("m_WalkSpeed", &FirstPersonController::m_WalkSpeed);
    c.Field("m_RunSpeed", &FirstPersonController::m_RunSpeed);
    c.Field("m_RunstepLenghten", &FirstPersonController::m_RunstepLenghten);
    c.Field("m_JumpSpeed", &FirstPersonController::m_JumpSpeed);
    c.Field("m_DiveSpeed", &FirstPersonController::m_DiveSpeed);
    c.Field("m_WaterDampingMultiplier", &FirstPersonController::m_WaterDampingMultiplier);
    c.Field("m_StickToGroundForce", &FirstPersonController::m_StickToGroundForce);
    c.Field("m_GravityMultiplier", &FirstPersonController::m_GravityMultiplier);
    c.Field("m_UseFovKick", &FirstPersonController::m_UseFovKick);
    c.Field("m_FovKick", &FirstPersonController::m_FovKick);
    c.Field("m_UseHeadBob", &FirstPersonController::m_UseHeadBob);
    c.Field("m_HeadBob", &FirstPersonController::m_HeadBob);
    c.Field("m_JumpBob", &FirstPersonController::m_JumpBob);
    c.Field("m_StepInterval", &FirstPersonController::m_StepInterval);
    c.Field("m_FootstepSounds", &FirstPersonController::m_FootstepSounds);
    c.Field("m_JumpSound", &FirstPersonController::m_JumpSound);
    c.Field("m_LandSound", &FirstPersonController::m_LandSound);
    c.Method("StopController", &FirstPersonController::StopController);
}

namespace {
constexpr float kPushShare = 0.1f;      // of the capsule's velocity, as an impulse
constexpr float kLandingStepDelay = 0.5f;  // step-cycle units from a landing to the next footstep

// A vector too short to have a direction gives zero, so a step without input does not divide by
// zero and fill the velocity with NaN.
glm::vec3 Normalized(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

// OnFrame and OnPhysicsStep both return early on this flag. OnFirstFrame sets it, so a stop lasts
// only when called after that.
void FirstPersonController::StopController() { isActive = false; }

void FirstPersonController::OnFirstFrame() {
    isActive = true;
    // A body without a swimming controller walks on dry land (a scene with no water).
    m_SwimmingController.Reset(GetComponent<SwimmingController>());
    m_CharacterController.Reset(GetComponent<engine::CharacterCapsule>());
    if (!m_CharacterController) engine::Log::ErrorAt(this, "FirstPersonController needs a CharacterCapsule on its object");
    m_Camera.Reset(engine::Camera::Main());
    if (m_Camera) {
        engine::Transform& cam = m_Camera->GetTransform();
        m_OriginalCameraPosition = cam.localPosition;
        // The two callbacks hold this reference rather than the component, and test it on each
        // call because the camera can go away before the kick is done with it.
        const engine::Ref<engine::Camera> camera = m_Camera;
        m_FovKick.Setup([camera] { return camera ? camera->fieldOfView : 60.0f; },
                        [camera](float fov) {
                            if (camera) camera->fieldOfView = fov;
                        });
        // The bob gets the same interval as the footsteps, and UpdateCameraPosition feeds it the
        // same StepSpeed, so both run at one pace.
        m_HeadBob.Setup(m_OriginalCameraPosition, m_StepInterval);
    } else {
        engine::Log::ErrorAt(this, "FirstPersonController finds no main camera");
    }
    m_StepCycle = 0.0f;
    m_NextStep = 0.0f;
    m_Jumping = false;
    m_AudioSource.Reset(GetComponent<engine::AudioSource>());
    if (!m_AudioSource) engine::Log::ErrorAt(this, "FirstPersonController needs an AudioSource on its object");
    if (m_FootstepSounds.size() < 2) engine::Log::ErrorAt(this, "FirstPersonController needs at least two footstep sounds");
    wasWalking_ = m_IsWalking;

    if (m_CharacterController) {
        // The capsule keeps this callback, so it holds a checked reference instead of a bare
        // pointer. OnDestroy removes it by the returned id, where 0 stands for none added.
        const engine::Ref<FirstPersonController> self(this);
        hitCallback_ = m_CharacterController->hitCallbacks.Add([self](const engine::CapsuleHit& hit) {
            if (self) self->OnCapsuleHit(hit);
        });
    }
}

void FirstPersonController::OnDestroy() {
    if (m_CharacterController && hitCallback_ != 0) m_CharacterController->hitCallbacks.Remove(hitCallback_);
}

WaterState FirstPersonController::Water() const {
    if (!m_SwimmingController) return {};
    const SwimmingController& s = *m_SwimmingController;
    return {s.inWater, s.isSlowed, s.isSwimming, s.isDiving};
}

void FirstPersonController::OnFrame() {
    if (!isActive || !m_CharacterController || !m_UseGravity) return;
    const WaterState water = Water();
    // Latched, because a frame may pass with no physics step and the press would be lost. Only a
    // grounded step out of swimming clears it, so a press in mid-air stays and jumps on landing.
    if (!m_Jump && !asleep) m_Jump = engine::Input::ButtonDown("Jump");
    if (water.isSwimming && !m_Dive && !asleep) m_Dive = engine::Input::ButtonDown("Dive");

    const bool grounded = m_CharacterController->isGrounded;
    if (!m_PreviouslyGrounded && grounded) {
        StartRoutine(m_JumpBob.DoBobCycle());
        PlayClip(m_LandSound);
        // Moves the next footstep close to the landing: with the cycle at 12 it comes due past
        // 12.5, wherever the old mark was. m_PreviouslyGrounded starts false, so the first
        // grounded frame counts as a landing too.
        m_NextStep = m_StepCycle + kLandingStepDelay;
        m_MoveDir.y = 0.0f;
        m_Jumping = false;
    }
    // Walking off an edge falls from rest, not from the pull that kept it on the ground.
    if (!grounded && !m_Jumping && m_PreviouslyGrounded) m_MoveDir.y = 0.0f;
    // The dive's vertical speed would otherwise carry on after surfacing.
    if (m_PreviouslyDived && !water.isDiving) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;
    m_PreviouslyDived = water.isDiving;
}

// Must run first in the step: the move, the dive and the step cycle all use the m_Input it fills.
// Asleep, both axes read as zero but the speed is still chosen.
float FirstPersonController::GetInput(const WaterState& water) {
    const float horizontal = asleep ? 0.0f : engine::Input::Axis("Horizontal");
    const float vertical = asleep ? 0.0f : engine::Input::Axis("Vertical");
    // Slowing water forces the walking speed even on a runner.
    const float speed = m_IsWalking || (water.inWater && water.isSlowed) ? m_WalkSpeed : m_RunSpeed;
    m_Input = glm::vec2(horizontal, vertical);
    // A diagonal at full deflection is no faster than straight.
    if (glm::dot(m_Input, m_Input) > 1.0f) m_Input = glm::normalize(m_Input);

    const bool changed = m_IsWalking != wasWalking_;
    wasWalking_ = m_IsWalking;
    const glm::vec3 velocity = m_CharacterController->velocity;
    if (changed && m_UseFovKick && glm::dot(velocity, velocity) > 0.0f) {
        // Ends a kick still under way, so that two do not drive the field of view at once. A
        // landing dip started in OnFrame is a routine of this component too, and stops with it.
        StopAllRoutines();
        StartRoutine(m_IsWalking ? m_FovKick.KickDown() : m_FovKick.KickUp());
    }
    return speed;
}

void FirstPersonController::OnPhysicsStep() {
    if (!isActive || !m_CharacterController || !m_UseGravity) return;
    engine::CharacterCapsule& capsule = *m_CharacterController;
    const float dt = engine::Time::FixedStep();
    const WaterState water = Water();
    const float speed = GetInput(water);

    const engine::Transform& body = GetTransform();
    glm::vec3 desiredMove = body.Forward() * m_Input.y + body.Right() * m_Input.x;
    if (!water.isSwimming) {
        // Along the ground's slope, at full speed whatever the stick's deflection.
        float radius = 0.0f, halfLength = 0.0f;
        capsule.WorldDimensions(radius, halfLength);
        engine::RaycastHit hit;
        // Looks for the ground beneath with a sphere as wide as the capsule. With nothing in range
        // the move stays as the input gave it.
        if (engine::Physics::SphereCast(body.Position(), radius, glm::vec3(0.0f, -1.0f, 0.0f), hit,
                                        halfLength + radius, engine::AllLayers)) {
            // Takes out the part that points into or away from the slope. For a move of (1, 0, 0)
            // and a normal of (0.6, 0.8, 0) the dot is 0.6, leaving (0.64, -0.48, 0), which
            // normalizes to (0.8, -0.6, 0). Only x and z are used below, so a speed of 10 becomes
            // 8 across the ground.
            desiredMove -= hit.normal * glm::dot(desiredMove, hit.normal);
        }
        desiredMove = Normalized(desiredMove);
        if (capsule.isGrounded) {
            // A steady downward pull keeps the capsule in contact when the ground drops away. A
            // jump in the same step replaces it.
            m_MoveDir.y = -m_StickToGroundForce;
            if (m_Jump) {
                m_MoveDir.y = m_JumpSpeed;
                PlayClip(m_JumpSound);
                m_Jump = false;
                m_Jumping = true;
            }
        } else {
            // m_MoveDir is a velocity, so gravity adds up here over the airborne steps and is
            // multiplied by the step length once more in Move.
            m_MoveDir += engine::Physics::Gravity() * m_GravityMultiplier * dt;
        }
    } else {
        MoveInWater(water, desiredMove, speed);
    }
    // Only x and z are replaced; y keeps what the branches above made of it.
    m_MoveDir.x = desiredMove.x * speed;
    m_MoveDir.z = desiredMove.z * speed;
    // A swimmer floats: the capsule must not keep to the sea floor as a walker keeps to a slope.
    if (water.isSwimming) capsule.isGrounded = false;
    capsule.Move(m_MoveDir * dt);

    ProgressStepCycle(speed);
    UpdateCameraPosition(speed, water);
}

// Changes desiredMove in place while diving, so the caller's x and z follow the camera as well.
void FirstPersonController::MoveInWater(const WaterState& water, glm::vec3& desiredMove, float speed) {
    if (water.isDiving) {
        // Swims where the camera looks, up and down included.
        if (m_Camera) {
            const engine::Transform& cam = m_Camera->GetTransform();
            desiredMove = cam.Forward() * m_Input.y + cam.Right() * m_Input.x;
        }
        // The push of a dive fades by a factor per physics step: 3, then 2.85, then about 2.71,
        // and is cut to zero once below 0.01.
        m_DiveSpeedCurrent = m_DiveSpeedCurrent >= 0.01f ? m_DiveSpeedCurrent * m_WaterDampingMultiplier : 0.0f;
        m_MoveDir.y = desiredMove.y * speed - m_DiveSpeedCurrent;
    } else if (m_Dive) {
        m_Dive = false;
        m_DiveSpeedCurrent = m_DiveSpeed;
        m_MoveDir.y = -m_DiveSpeed;
    } else {
        // Swimming but not yet diving, the body keeps sinking at the undiminished push until the
        // water state turns to diving. With no push left it stays level.
        m_MoveDir.y = -m_DiveSpeedCurrent;
    }
}

// With the default values, walking at 5 gives 5 + 5 * 1 = 10, a footstep every 0.5 seconds at an
// interval of 5. Running at 10 gives 10 + 10 * 0.7 = 17, one about every 0.29 seconds.
float FirstPersonController::StepSpeed(float speed) const {
    return glm::length(m_CharacterController->velocity) + speed * (m_IsWalking ? 1.0f : m_RunstepLenghten);
}

void FirstPersonController::ProgressStepCycle(float speed) {
    const glm::vec3 velocity = m_CharacterController->velocity;
    // Needs both motion and input, so a body that falls or is carried without input makes no
    // steps.
    if (glm::dot(velocity, velocity) > 0.0f && (m_Input.x != 0.0f || m_Input.y != 0.0f)) {
        m_StepCycle += StepSpeed(speed) * engine::Time::FixedStep();
    }
    if (!(m_StepCycle > m_NextStep)) return;
    // Set even when PlayFootStepAudio then stays silent in the air, so missed steps do not pile
    // up.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

void FirstPersonController::PlayFootStepAudio() {
    if (!m_CharacterController->isGrounded) return;
    if (!m_AudioSource || m_FootstepSounds.size() < 2) return;
    // Never clip 0, which is the one that played last.
    const int n = engine::Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    m_AudioSource->clip = m_FootstepSounds[n];
    m_AudioSource->PlayOneShot(m_AudioSource->clip);
    // Puts the clip just played at index 0, out of reach of the next draw. Of A, B, C a draw of 1
    // plays B and leaves B, A, C; with two clips they simply alternate.
    std::swap(m_FootstepSounds[n], m_FootstepSounds[0]);
}

void FirstPersonController::PlayClip(const engine::AudioClip& clip) {
    if (!m_AudioSource) return;
    m_AudioSource->clip = clip;
    m_AudioSource->Play();
}

void FirstPersonController::UpdateCameraPosition(float speed, const WaterState& water) {
    if (!m_UseHeadBob || !m_Camera) return;
    engine::Transform& cam = m_Camera->GetTransform();
    const engine::CharacterCapsule& capsule = *m_CharacterController;
    glm::vec3 position = cam.localPosition;
    if (glm::length(capsule.velocity) > 0.0f && capsule.isGrounded && !water.isSwimming) {
        position = m_HeadBob.DoHeadBob(StepSpeed(speed), engine::Time::FixedStep());
        position.y -= m_JumpBob.Offset();
    } else {
        // Standing, airborne or swimming, only the height returns to its original value; x and z
        // stay where the bob left them.
        position.y = m_OriginalCameraPosition.y - m_JumpBob.Offset();
    }
    cam.localPosition = position;
}

void FirstPersonController::OnCapsuleHit(const engine::CapsuleHit& hit) {
    // Flags of the move under way: standing on a body does not push it.
    if (hit.capsule->collisionFlags == engine::CollisionFlags::Below) return;
    engine::Rigidbody* rb = hit.rigidbody;
    if (rb == nullptr || rb->isKinematic) return;
    // A capsule at speed 10 gives an impulse of 1, applied at the point of contact so that an
    // off-centre hit also turns the body.
    rb->AddForceAtPosition(hit.capsule->velocity * kPushShare, hit.point, engine::ForceMode::Impulse);
}

}  // namespace survival
