#pragma once
// Moves the player's body: walks the character capsule along the ground's slope
// from the joystick, jumps and falls, plays footstep, jump and landing sounds,
// bobs the camera while walking and pushes loose bodies it runs into. The view
// itself is turned by the touch look (MouseLook).

#include "engine/audio/AudioClip.h"
#include "engine/camera/CameraEffects.h"
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class AudioSource;
class Camera;
class CharacterCapsule;
struct CapsuleHit;
}  // namespace engine

namespace survival {

class SwimmingController;

// The player's depth state in water, as the controller reads it each frame and step.
struct WaterState {
    bool inWater = false;
    bool isSlowed = false;
    bool isSwimming = false;
    bool isDiving = false;
};

class FirstPersonController : public engine::Component {
public:
    bool m_IsWalking = false;
    float m_WalkSpeed = 5.0f;
    float m_RunSpeed = 10.0f;
    float m_RunstepLenghten = 0.7f;
    float m_JumpSpeed = 10.0f;
    float m_DiveSpeed = 3.0f;
    float m_DiveSpeedCurrent = 0.0f;
    float m_WaterDampingMultiplier = 0.95f;
    float m_StickToGroundForce = 10.0f;
    float m_GravityMultiplier = 2.0f;
    bool m_UseFovKick = true;
    engine::FovKick m_FovKick;
    bool m_UseHeadBob = true;
    engine::HeadBob m_HeadBob;
    engine::LandingDip m_JumpBob;
    float m_StepInterval = 5.0f;
    std::vector<engine::AudioClip> m_FootstepSounds;
    engine::AudioClip m_JumpSound;
    engine::AudioClip m_LandSound;
    engine::Ref<engine::Camera> m_Camera;
    bool m_Jump = false;
    bool m_Dive = false;
    glm::vec2 m_Input{0.0f};
    glm::vec3 m_MoveDir{0.0f};
    engine::Ref<engine::CharacterCapsule> m_CharacterController;
    bool m_PreviouslyGrounded = false;
    bool m_PreviouslyDived = false;
    glm::vec3 m_OriginalCameraPosition{0.0f};
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    bool m_Jumping = false;
    engine::Ref<engine::AudioSource> m_AudioSource;
    engine::Ref<SwimmingController> m_SwimmingController;
    bool isActive = false;
    bool asleep = false;  // in a bed: the world runs, the body takes no walking, jumping or diving
    // Off while a boat carries the body: its seat places it, so the body neither walks nor falls.
    bool m_UseGravity = true;

    // From now on no input is read and nothing moves.
    void StopController();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    // The water state, as the player's SwimmingController reports it (on land without one).
    WaterState Water() const;
    // Reads the joystick into m_Input; returns the speed to move at.
    float GetInput(const WaterState& water);
    // The vertical move while swimming; the desired move follows the camera while diving.
    void MoveInWater(const WaterState& water, glm::vec3& desiredMove, float speed);
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void PlayClip(const engine::AudioClip& clip);
    void UpdateCameraPosition(float speed, const WaterState& water);
    // The speed that drives the step cycle and the head bob.
    float StepSpeed(float speed) const;
    void OnCapsuleHit(const engine::CapsuleHit& hit);

    bool wasWalking_ = false;
    int hitCallback_ = 0;
};

}  // namespace survival
