#pragma once
// A helicopter's rotor: 12 degrees a frame about its own vertical axis (the tail
// rotor's object lies on its side). Its sound is heard by its distance from the
// camera; once the helicopter is brought down (its body falls) it winds down.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace creatures {

class rotateHelic : public engine::Component {
public:
    static constexpr float kHeardWithin = 25.0f, kSilentFrom = 220.0f;

    float speed = 12.0f;
    engine::Ref<engine::AudioSource> sound;  // the rotor's loop

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Rigidbody> body_;  // the helicopter's
};

}  // namespace creatures
