#pragma once
// An arrow: nocked on the bow as a child of its arrow place, loosed towards
// what the view centre points at, carried by its body's speed, and stuck into
// the first thing it hits (which hears of the hit when it counts hits).

#include "engine/core/Component.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace combat {

class Arrow : public engine::Component {
public:
    int damage = 20;
    float destroyTimer = 10.0f;  // how long a stuck arrow stays
    float speed = 40.0f;         // metres per second on loosing
    bool hasHit = false;

    void Shoot();

    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    float tdestr = 0.3f;  // collisions are ignored until it runs out
    bool flying = false;
    engine::Ref<engine::Collider> coll;
    engine::Ref<engine::Rigidbody> rbody;
};

}  // namespace combat
