#pragma once
// A populated zone: while the player is inside its trigger volume the people
// spawner (`res_Man`, or the one on the zone's own object) makes people.

#include "engine/core/Component.h"

namespace creatures {

class Res_Man;

class Spawnorenot : public engine::Component {
public:
    engine::Ref<Res_Man> res_Man;

    void OnFirstFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void Populate(engine::Collider& other, bool on);
};

}  // namespace creatures
