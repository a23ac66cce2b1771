#pragma once
// Showers that come and go: two emitters and a sound that follow the camera,
// shown only while the camera is above water. Showers last 30 to 59 seconds,
// dry spells 30 to 179 (the first shower draws from the longer range).
// Splashes spring from the ground under the camera while it rains, and the
// sky's weather follows the showers: cloudy before one, stormy during it.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace survival {
class UnderwaterCamera;
}

namespace world {

class SkyWeather;

class Rain : public engine::Component {
public:
    bool on = true;        // a shower is in progress
    float timer = 0.25f;   // length of the current shower or dry spell, seconds
    float height = 195.0f;  // where the emitters hang above the ground plane
    engine::Ref<engine::Transform> trCamera;
    engine::Ref<engine::ParticleSystem> prain;
    engine::Ref<engine::ParticleSystem> prain2;
    engine::Ref<engine::AudioSource> aus;
    engine::Ref<engine::ParticleSystem> splashes;
    engine::Ref<SkyWeather> weather;
    float cloudsAhead = 20.0f;  // seconds of gathering cloud before a shower

    float Elapsed() const { return t; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Tick();
    void SetEmission(bool emit);
    void FollowCamera();
    void SetWeather();

    float t = 0.0f;
    engine::Ref<survival::UnderwaterCamera> underwater;
};

// Flips a Rain's shower flag on a second random schedule.
class RandomRain : public engine::Component {
public:
    float timer = 60.0f;

    void OnCreate() override;
    void OnFrame() override;

private:
    float t = 0.0f;
    engine::Ref<Rain> rain;
};

// A single falling object that removes itself once it is below the ground.
class RainP : public engine::Component {
public:
    float speed = 4.0f;  // metres per second

    void OnFrame() override;
};

}  // namespace world
