#pragma once
// The survival game's day and night: the sun turns at a fixed angular speed and
// its angle gives a brightness (1 at noon, 0 at midnight) that drives the sun's
// intensity and colour, the ambient light, the sky colours, the fog colour and
// the sky material's "_Exposure". A save records the brightness as "daytime".
// The sky's weather dims and greys what the hour gives: clouds grey the sky and
// the fog, a storm takes most of the sunlight.

#include "records/GameLinks.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

namespace engine {
class Light;
class Transform;
}  // namespace engine
namespace survival {
class UnderwaterCamera;
}

namespace world {

class Sky;

class DayNightSurvival : public engine::Component, public records::DayClock {
public:
    float speed = 10.0f;     // degrees of sun rotation per second
    float time = 1.0f;       // brightness: 0 at midnight, 1 at noon
    float startAngle = 0.0f;  // where a fresh game begins (0 noon, 180 midnight, 270 sunrise)
    engine::Ref<engine::Light> sun;
    engine::MaterialPtr skybox;  // falls back to the scene's sky material
    glm::vec4 colorDay{1.0f};
    glm::vec4 colorNight{0.0f};
    glm::vec4 colorAmbDay{1.0f};
    glm::vec4 colorAmbNight{0.0f};
    // The scene's authored sky and fog colours are the day's; these are the night's.
    glm::vec4 skyTopNight{0.02f, 0.03f, 0.08f, 1.0f};
    glm::vec4 skyHorizonNight{0.06f, 0.08f, 0.16f, 1.0f};
    glm::vec4 skyGroundNight{0.03f, 0.03f, 0.05f, 1.0f};
    glm::vec4 fogColorNight{0.05f, 0.07f, 0.13f, 1.0f};

    float Angle() const { return stime; }
    // Puts the sun at an angle in degrees (wrapped into 0..360) and applies it.
    void SetAngle(float degrees);
    float DayTime() const override { return time; }
    float DayAngle() const override { return stime; }
    // Resumes from a saved brightness, on the rising side (a brightness alone
    // cannot tell morning from evening; morning is the kinder guess). Saves that
    // also hold the sun's angle resume at that angle.
    void RestoreDayTime(float brightness);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Apply();
    bool FogIsOurs() const;
    // The sun's object when there is a sun, else this one.
    engine::Transform& Turned() const;

    engine::Ref<survival::UnderwaterCamera> underwater;
    engine::Ref<Sky> weatherSky;

    float stime = 0.0f;
    float rx = 50.0f, ry = 0.0f;
    glm::vec4 sunColor{1.0f}, ambColor{1.0f};
    bool haveDayColors = false;
    glm::vec4 skyTopDay{0.0f}, skyHorizonDay{0.0f}, skyGroundDay{0.0f}, fogColorDay{0.0f};
};

}  // namespace world
