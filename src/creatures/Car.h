#pragma once
// A car of the road graph. It drives its waypoints on the navigation mesh,
// kept to the road by its agent's area mask, brakes in slow-down volumes and
// stops in the player's zone. A police car chases the player while the alarm
// is up: siren, flashing light bar, full speed; it stops near the player and
// lets one officer out. A car hurts the player it touches and explodes when
// its health record runs out.
//
// A police car counts in the alarm's hunters while it pursues only: from when
// it comes within reach until it stops by the player, gives up, is released by
// a clear alarm, or is gone. The alarm counts each hunter once, so the count
// never drifts below the hunters there are.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavAreas.h"
#include "records/SleepLinks.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class AudioSource;
class NavAgent;
}  // namespace engine

namespace core {
class Player;
}

namespace creatures {

class spawnbotonwp;

class Car : public engine::Component, public records::WorldSwitch {
public:
    static constexpr float kPursuitReach = 30.0f;
    static constexpr float kCrawlReach = 15.0f;
    static constexpr float kStopReach = 10.0f;
    static constexpr float kPursuitSpeed = 20.0f;
    static constexpr float kCrawlSpeed = 1.0f;
    static constexpr float kCruiseSpeed = 8.0f;
    static constexpr float kBrakeSpeed = 4.0f;
    static constexpr int kContactDamage = 10;
    static constexpr int kKillReward = 10;  // score and experience

    engine::Ref<engine::NavAgent> agent;
    engine::Ref<core::Player> player;
    engine::Ref<engine::Transform> current_wp;
    glm::vec3 target{0.0f};
    engine::Ref<engine::Transform> res_Car;
    engine::Ref<spawnbotonwp> spawnbot;
    bool inBrakeZone = false;
    bool inPlayerZone = false;
    bool cop = false;
    engine::Ref<engine::AudioSource> migalka_sound;
    engine::Ref<engine::SceneObject> migalka_red, migalka_blue;
    engine::Template officer;  // "template" in scene files: who a police car lets out
    bool spawncop = false;
    // The engine's drone, louder the nearer the player (no attenuation in the mixer).
    engine::Ref<engine::AudioSource> engineSound;
    float engineVolume = 0.35f;
    float hearing = 40.0f;  // metres: the drone fades out toward this distance
    std::vector<engine::Ref<engine::Transform>> wheels;
    float wheelRadius = 0.35f;

    // --- working state, read by tests and the report ---
    float distance = 0.0f;  // to res_Car, this frame
    bool frozen = false;
    bool pursuing = false;
    int migalka_t = 0;

    // This car counts in the alarm's hunters now.
    bool Counted() const;
    void Explode();

    bool CanSwitch() const override;
    void SetWorldActive(bool on) override;

    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void DriveOn();
    void Pursue();
    void LeavePursuit();
    void FlashLights();
    void Siren(bool on);
    void HearEngine();
    void SpinWheels();
    void Remove();

    engine::NavAreaMask roadMask_ = engine::AllNavAreas;  // the agent's own areas, kept while it pursues anywhere
    glm::vec3 sentTarget_{1e9f};
    glm::vec3 lastPosition_{0.0f};
    bool removed_ = false;
};

}  // namespace creatures
