#pragma once
// An arrow: nocked on the bow as a child of its arrow place, loosed towards
// what the view centre points at, carried by its body's speed, and stuck into
// the first thing it hits (which hears of the hit when it counts hits). Arrows
// come from the scene's pool: a returned one is as it was built.

#include "lifetime/Pool.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace combat {

class Arrow : public lifetime::PoolableComponent {
public:
    int damage = 20;
    float destroyTimer = 10.0f;  // how long a stuck arrow stays, and a missed one flies
    float speed = 40.0f;         // metres per second on loosing
    bool hasHit = false;

    void Shoot();

    void OnCreate() override;
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void ForceConstruct() override;
    void Release() override;

private:
    float tdestr = 0.3f;  // collisions are ignored until it runs out
    bool flying = false;
    float authoredTimer_ = 10.0f;
    engine::Ref<engine::Collider> coll;
    engine::Ref<engine::Rigidbody> rbody;
};

}  // namespace combat
