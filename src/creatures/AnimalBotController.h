#pragma once
// One animal of the island. It wanders by switching at random between
// standing, walking and running; by its temperament it ignores the player,
// turns away, or chases and bites while near its home spawn point; weapons,
// arrows and traps wound it, and it dies with meat and a skin for the player.
// It removes itself when left far behind, and drowns in a water border volume.
//
// On land it walks as an agent of the navigation crowd: the state machine
// decides where it faces and how fast it goes, and the crowd keeps it on the
// mesh's land (the sea floor on the mesh is water, which a land animal's agent
// leaves out), so it never walks into the sea. Without an agent it moves its
// transform itself; so does an agent off the mesh, but only where land lies ahead.

#include "creatures/BotKinds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "records/HitLinks.h"
#include "records/ItemType.h"
#include "records/SleepLinks.h"

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class MeshRenderer;
class NavAgent;
}  // namespace engine

namespace creatures {

class SpawnAnimalBot;

class AnimalBotController : public engine::Component, public records::AnimalTarget, public records::WorldSwitch {
public:
    BotType type = BotType::Wolf;
    BotState state = BotState::Idle;
    BotAggressiveness isAggressive = BotAggressiveness::Calm;
    bool isAlive = true;  // false once dead
    int healthMax = 10;
    int healthCurrent = 10;
    int damage = 1;          // of a bite's damage roll
    float attackTime = 1.0f;  // pause between bites
    float distToFollow = 60.0f;
    float distToAttack = 5.0f;  // from the player to attackingPlace
    engine::Ref<engine::SceneObject> attackingPlace;
    float farDistance = 120.0f;
    float aggressiveDistanceFromSP = 70.0f;
    float currentDistance = 0.0f;
    float currentDistanceFromSP = 0.0f;
    engine::Ref<SpawnAnimalBot> parentSpawnPoint;
    float moveSpeed = 1.0f;
    bool moveback = false;  // the model faces backwards
    float wtmr = 0.0f;      // time left of only moving (after touching a water border)
    float tmr = 0.0f;       // toward the first random state change; never reset
    float time2death = 4.0f;
    bool pickLootIntoInventory = true;
    records::ItemType lootType = records::ItemType::Meat;
    engine::Template lootTemplate;
    engine::Ref<engine::Transform> spine;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::vector<engine::MaterialPtr> materials;
    int materialNumber = 0;
    bool isRandomMaterial = false;
    bool hasSound = false;
    engine::AudioClip soundAttack, soundGetHit, soundDeath;

    // --- working state, read by tests and the report ---
    float attackTimer = 0.0f;
    bool canAttack = true;
    float _runSpeed = 0.0f;
    float _turnSpeed = 0.0f;
    bool water = false;
    float _deadTimer = 10.0f;
    bool frozen = false;  // the world is switched off: the animal holds still
    float travelled = 0.0f;  // ground covered since it was made (for the run report)
    float nearest = 1e9f;    // the closest it came to the player

    // An animal that came for the player, kept after it is gone (for the run report).
    struct Meeting {
        BotType type = BotType::Wolf;
        float nearest = 1e9f;
        int bites = 0;
        int healthTaken = 0;
        bool killed = false;
    };
    // The meetings since the scene's spawn points were made.
    static std::vector<Meeting>& Meetings();

    void GetHit(int dmg) override;
    void Kill() override { healthCurrent = 0; }
    bool IsAlive() const override { return isAlive; }
    engine::Transform* Spine() override { return spine.Get(); }
    bool CanSwitch() const override { return isAlive; }
    // Freezing holds the animal where it stands (no steps, bites or timers); it does not kill it.
    void SetWorldActive(bool on) override;
    void SetActive(bool on) { SetWorldActive(on); }

    void ChangeState(BotState a);
    void Death();
    void DelayedDestroy();
    void PlaySound(const engine::AudioClip& clip);
    // The draw of the material index: every material can come up.
    static int DrawMaterial(int count);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void FaceYaw(float yaw);
    float Yaw() const;
    void Move(float speedFactor, float dt);
    void CrossFade(const std::string& clip);
    bool HasClip(const std::string& clip);
    // Out of the spawn point's list and the shared one, and destroyed at the end of the frame.
    void RemoveAndDestroy();
    void Bite();
    Meeting* MyMeeting();
    bool IsBorder(const engine::Collider& other) const;
    engine::Transform* PlayerTransform() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::NavAgent> agent_;
    bool removed_ = false;
    int meeting_ = -1;  // index in Meetings() once it has come for the player
    glm::vec3 lastPosition_{0.0f};
};

}  // namespace creatures
