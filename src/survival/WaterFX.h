#pragma once
// The open sea wears the player out: while the tested transform is below the
// level 0, energy drains and, once it is gone, health, with a red flash and a
// hurt sound about once a second. Sitting in a boat (a body without gravity)
// spares the player. The sea's sound takes over from the footsteps meanwhile.
//
// The island's sea lies at 8 m, so the transform tested is not the body itself
// but a mark that stays a little below the sea floor under the player
// (SeaFloorMark): it sinks below 0 only where the floor has reached the flat
// bottom of the open sea, not in the shallows or along the shore.

#include "engine/core/Component.h"
#include "engine/core/Layers.h"

#include <string>

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace survival {

class FirstPersonController;
class Faderr;

class WaterFX : public engine::Component {
public:
    static constexpr float kEnergyPerSecond = 10.0f;
    static constexpr float kHealthPerSecond = 7.0f;

    engine::Ref<engine::Transform> tr;   // its height is tested
    engine::Ref<engine::AudioSource> sndWaterFX, sndSteps, sndDamage;
    engine::Ref<Faderr> faderRed;  // the red screen flash

    bool InOpenSea() const;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::Ref<engine::Rigidbody> rb;  // the player's body's
    engine::Ref<FirstPersonController> walker_;  // off gravity in a boat: no swimming, no tiring
    float th = 0.0f;  // a one-second cycle
};

// Keeps its own object under a followed body, `offset` metres from the ground
// below it (found by a ray down onto `groundLayer`, every layer when it names
// none). Off the ground altogether it lies at `offset` from the level 0.
class SeaFloorMark : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float offset = -0.5f;
    std::string groundLayer = "Terrain";  // read on the first frame

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    engine::LayerMask ground_ = engine::AllLayers;
};

}  // namespace survival
