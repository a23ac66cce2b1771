#pragma once
// The sky dome: each frame it places the sun and the moon from the clock, the
// date and the place on Earth, colours the sun by the air it shines through,
// hands the light over between sun and moon across the ten degrees about the
// horizon, sets the fog and ambient light and feeds the atmosphere, cloud, sun
// and moon materials. The clock (SkyTime) and the weather (SkyWeather) change
// the records; the dome follows the camera through SkyCamera.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "world/SkyParameters.h"

#include <glm/glm.hpp>

namespace engine {
class Light;
class MeshRenderer;
class SceneObject;
}  // namespace engine

namespace world {

// The sun's path and colour, kept apart from the component so they can be
// checked against published solar tables.
namespace sky_math {
struct SunAngles {
    float zenith = 0.0f;   // radians from straight up
    float azimuth = 0.0f;  // radians
};
// Declination, solar time and the sun's angles for this clock, date and place.
SunAngles SunPosition(const CycleParameters& cycle);
// Relative air mass of a spherical atmosphere (radius ratio 708) at this zenith angle.
float AirMass(float zenith);
// The point at radius r, polar angle theta and azimuth phi, y up.
glm::vec3 OnSphere(float r, float theta, float phi);
// The share of a light's intensity at this altitude (radians): 0 at the horizon, 1 from ten degrees up.
float TwilightShare(float altitude);
}  // namespace sky_math

class Sky : public engine::Component {
public:
    CycleParameters Cycle;
    DayParameters Day;
    NightParameters Night;
    SunParameters Sun;
    MoonParameters Moon;
    CloudParameters Clouds;

    engine::Ref<engine::SceneObject> SunInstance, MoonInstance;
    engine::Ref<engine::SceneObject> AtmosphereInstance, CloudInstance;
    bool LinearLighting = false;
    float fogModifier = 0.8f;
    float dayAmbientIntensity = 1.0f;
    float nightAmbientIntensity = 0.5f;
    float lambda_r1 = 7.0e-7f, lambda_g1 = 5.75e-7f, lambda_b1 = 4.5e-7f;
    float rayleigh_beta = 0.008735f, rayleigh_alpha = 4.08f;
    float minRvalue = 0.0f, minGvalue = 0.0f, minBvalue = 0.0f;

    bool IsDay() const;
    bool IsNight() const;
    float OrbitRadius() const;
    float Gamma() const { return LinearLighting ? 1.0f : 2.2f; }
    float OneOverGamma() const { return LinearLighting ? 1.0f : 0.45454544f; }
    glm::vec4 SunColor() const { return sunNfogColor; }
    // Per-channel transmittance of the sun's light along its path at this zenith angle,
    // raised to the channels' lower limits; alpha is the brightest channel.
    glm::vec4 SunColorAt(float zenith) const;

    void OnEnable() override;
    // After the clock and the weather have moved for the frame.
    void OnLateFrame() override;

private:
    struct Body {
        engine::Transform* transform = nullptr;
        engine::MeshRenderer* renderer = nullptr;
        engine::Material* body = nullptr;
        engine::Material* halo = nullptr;
        engine::Light* light = nullptr;
    };
    Body Gather(engine::SceneObject& object) const;
    void Place(const Body& b, float theta, float phi) const;
    // ambientShare: the part of the ambient light the weather leaves.
    void SendParameters(float ambientShare);

    Body sun_, moon_;
    engine::Material* atmosphere_ = nullptr;
    engine::Material* clouds_ = nullptr;
    glm::vec3 betaRayleigh{0.0f}, betaRayleighTheta{0.0f}, betaMie{0.0f}, betaMieTheta{0.0f};
    glm::vec3 henyeyGreenstein{0.0f};
    glm::vec4 sunNfogColor{1.0f};
};

}  // namespace world
