#pragma once
// A pedestrian's death: when its health is gone, or a car or a crushing
// collider runs into it, it leaves blood and its body, gives the player the
// kill and is gone.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace core {
class Player;
}

namespace creatures {

class Ai_Man;

class Death_man : public engine::Component {
public:
    engine::Ref<core::Player> player;  // its health record; its own when not set
    engine::Ref<Ai_Man> ai_Man;
    bool woman = false;
    engine::Template BotRagDoll;
    engine::Template bloodman, bloodwoman;  // from the scene's templatemaster

    void DeathAction();
    bool Dead() const { return dead_; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool dead_ = false;
};

}  // namespace creatures
