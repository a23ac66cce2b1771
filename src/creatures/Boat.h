#pragma once
// A boat on the sea. Walking into it boards it: the player rides its seat 0.3
// above the boat's origin, without gravity or head bob, the leave button shows,
// and the movement stick pushes it ahead and turns it. Leaving puts the player
// on the nearest dry footing (the jetty, the beach) within reach, or in the
// water beside the boat out at sea; the boat cannot be boarded again for 5 s.
//
// Its body is kinematic and the boat moves it: it floats at the height it was
// placed at, turns only about the vertical, keeps its speed against the water's
// drag and stops where its hull would touch the ground or a fixed thing. A
// simulated hull would be shoved about by the player's body sitting inside it,
// and could sink or fly.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class Rigidbody;
}  // namespace engine

namespace survival {
class FirstPersonController;
}

namespace creatures {

class Boat : public engine::Component {
public:
    static constexpr float kSeat = 0.3f;        // the player's body over the boat's origin
    static constexpr float kReboard = 5.0f;     // seconds after leaving
    static constexpr float kStick = 0.3f;       // the stick's dead zone

    float speed = 6.0f;       // push, metres per second² at full stick
    float speedRot = 110.0f;  // turn, degrees per second² at full stick
    float timer = 0.0f;
    bool inBoat = false;
    float waterDrag = 0.8f;   // share of the speed lost per second
    float turnDrag = 2.5f;
    float waterline = 0.6f;   // the origin's height over the sea
    float landReach = 12.0f;  // how far from the boat leaving looks for dry footing
    engine::Ref<engine::Transform> pltr;
    engine::Ref<engine::SceneObject> btn;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::AudioSource> motor;  // the motor's loop, heard while someone rides

    // Working state, read by tests and the report.
    glm::vec3 velocity{0.0f};
    float yawRate = 0.0f;  // degrees per second

    void Leave();
    int Boardings() const { return boardings_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Board();
    void FacePlayer();
    void PlaceRider();
    void Drive(float dt);
    // Whether the hull, at that place and heading, would touch anything solid but the boat and the rider.
    bool Blocked(const glm::vec3& position, float yaw) const;
    bool Ours(const engine::Collider& c) const;
    // Where the player stands after leaving: dry footing nearest the boat, else the water beside it.
    glm::vec3 LandingSpot() const;
    void SetRider(bool aboard);

    engine::Ref<survival::FirstPersonController> walker_;
    engine::Ref<engine::BoxCollider> hull_;
    float floatY_ = 0.0f;
    float yaw_ = 0.0f;
    int boardings_ = 0;
};

}  // namespace creatures
