/*
 * Alternates showers and dry spells by counting t up to timer, then drawing a new length and
 * flipping the flag. Each frame advances the clock, lets Tick drive emitters and sound, and sets
 * the sky last, so the sky sees a flip made in the same frame. RandomRain flips the same flag from
 * outside without touching that clock.
 */
#include "world/Rain.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "records/GameLinks.h"
#include "services/GameServices.h"
#include "survival/UnderwaterCamera.h"
#include "world/SkyWeather.h"

namespace world {

ENGINE_COMPONENT(Rain, "Rain") {
    c.Field("on", &Rain::on);
    c.Field("height", &Rain::height);
    c.Field("trCamera", &Rain::trCamera);
    c.Field("prain", &Rain::prain);
    c.Field("prain2", &Rain::prain2);
    c.Field("aus", &Rain::aus);
    c.Field("splashes", &Rain::splashes);
    c.Field("weather", &Rain::weather);
    c.Field("cloudsAhead", &Rain::cloudsAhead, engine::Within(0.0, 600.0));
}

ENGINE_COMPONENT(RandomRain, "RandomRain") { c.Field("timer", &RandomRain::timer); }

ENGINE_COMPONENT(RainP, "RainP") { c.Field("speed", &RainP::speed); }

namespace {
// Whole seconds, with the upper bound left out of the draw.
constexpr int kShowerMin = 30, kShowerEnd = 60;
constexpr int kDryMin = 30, kDryEnd = 180;
constexpr float kRainPFloor = -5.0f;
constexpr float kEyeHeight = 1.6f;  // where the ground is taken to be without an island
}  // namespace

void Rain::OnCreate() { timer = static_cast<float>(engine::Random::Range(kDryMin, kDryEnd)); }

// The sound loops for good; its volume says whether it is raining.
void Rain::OnFirstFrame() {
    underwater.Reset(services::Get<survival::UnderwaterCamera>());
    // Started silent, because Tick only changes the volume and does not start the sound.
    if (aus && !aus->IsPlaying()) {
        aus->volume = 0.0f;
        aus->Play();
    }
}

void Rain::SetEmission(bool emit) {
    if (prain) prain->emission = emit;
    if (prain2) prain2->emission = emit;
    if (splashes) splashes->emission = emit;
}

void Rain::SetWeather() {
    if (!weather) return;
    using W = SkyWeather::WeatherType;
    // When dry, timer - t is the time left: with a spell of 100 seconds and 20 seconds of cloud,
    // it turns cloudy at t = 80.
    if (on) weather->Type = W::Stormy;
    else weather->Type = timer - t <= cloudsAhead ? W::Cloudy : W::Default;
}

void Rain::FollowCamera() {
    if (!trCamera) return;
    const glm::vec3 c = trCamera->Position();
    // Only x and z follow the camera; the rain stays at its fixed height however high the camera
    // climbs.
    if (prain) prain->GetTransform().SetPosition({c.x, height, c.z});
    if (splashes) {
        records::Ground* ground = services::Get<records::Ground>();
        // Without a ground service the splashes sit 1.6 m below the camera.
        const float y = ground != nullptr ? ground->GroundHeight(c) : c.y - kEyeHeight;
        splashes->GetTransform().SetPosition({c.x, y, c.z});
    }
}

void Rain::OnFrame() {
    t += engine::Time::Delta();
    Tick();
    SetWeather();
}

void Rain::Tick() {
    if (!on) {
        // The clock also runs on after an outside flip: a dry spell of 100 seconds flipped at 50
        // becomes a shower with 50 seconds left.
        if (t >= timer) {
            t = 0.0f;
            timer = static_cast<float>(engine::Random::Range(kShowerMin, kShowerEnd));
            on = true;
        }
        // A shower RandomRain ended leaves no silent rain falling from a fair sky.
        SetEmission(on);
        if (aus) aus->volume = 0.0f;
        return;
    }
    // Under water the rain and splashes are stopped and hidden, while the clock and the sound go
    // on.
    if (underwater && underwater->isUnder) {
        if (prain) prain->Stop();
        if (prain2) prain2->Stop();
        SetEmission(false);
        if (prain) prain->GetSceneObject().SetActive(false);
        if (splashes) splashes->GetSceneObject().SetActive(false);
    } else {
        if (prain) {
            // Made active before Play is called. The IsPlaying test keeps the effect from
            // restarting on each frame.
            prain->GetSceneObject().SetActive(true);
            if (!prain->IsPlaying()) prain->Play();
        }
        if (splashes) {
            splashes->GetSceneObject().SetActive(true);
            if (!splashes->IsPlaying()) splashes->Play();
        }
        if (prain2 && !prain2->IsPlaying()) prain2->Play();
        SetEmission(true);
    }
    FollowCamera();
    if (aus) aus->volume = 1.0f;
    if (t >= timer) {
        t = 0.0f;
        timer = static_cast<float>(engine::Random::Range(kDryMin, kDryEnd));
        // Emission stops at once; the volume drops on the next frame, in the dry branch.
        SetEmission(false);
        on = false;
    }
}

// Expects the Rain on the same object; without it OnFrame does nothing but count.
void RandomRain::OnCreate() { rain.Reset(GetComponent<Rain>()); }

void RandomRain::OnFrame() {
    t += engine::Time::Delta();
    if (t <= timer || !rain) return;
    t = 0.0f;
    rain->on = !rain->on;
    // Drawn after the flip, so the range suits the new state: 20 to 60 seconds of rain or 60 to
    // 240 dry.
    timer = rain->on ? engine::Random::Range(20.0f, 60.0f) : engine::Random::Range(60.0f, 240.0f);
}

void RainP::OnFrame() {
    engine::Transform& tr = GetTransform();
    tr.SetPosition(tr.Position() - glm::vec3(0.0f, speed * engine::Time::Delta(), 0.0f));
    // Removed only below -5, not as soon as it passes zero.
    if (tr.Position().y < kRainPFloor) engine::Engine::Get().Destroy(&GetSceneObject());
}

}  // namespace world
