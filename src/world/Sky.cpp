/*
 * Once per late frame this code brings the clock, date and place into range, derives the
 * scattering coefficients and the sun's angles from them, and sets the two bodies, their lights,
 * the fog and the materials. OnEnable has to succeed first, because it caches the transforms that
 * Place and SendParameters use without a null check. Within a frame the order matters too:
 * SendParameters reads back the light colour and intensities that OnLateFrame has just written, so
 * the discs, halos, clouds and ambient light follow the same fade as the lights. The free
 * functions in sky_math depend only on their arguments.
 */
#include "world/Sky.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "services/GameServices.h"
#include "survival/UnderwaterCamera.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace world {

// The six records at the top have members of their own, which the DescribeRecord functions at the
// end of this file name one by one.
ENGINE_COMPONENT(Sky, "Sky") {
    c.Field("Cycle", &Sky::Cycle);
    c.Field("Day", &Sky::Day);
    c.Field("Night", &Sky::Night);
    c.Field("Sun", &Sky::Sun);
    c.Field("Moon", &Sky::Moon);
    c.Field("Clouds", &Sky::Clouds);
    c.Field("SunInstance", &Sky::SunInstance);
    c.Field("MoonInstance", &Sky::MoonInstance);
    c.Field("AtmosphereInstance", &Sky::AtmosphereInstance);
    c.Field("CloudInstance", &Sky::CloudInstance);
    c.Field("LinearLighting", &Sky::LinearLighting);
    c.Field("fogModifier", &Sky::fogModifier);
    c.Field("dayAmbientIntensity", &Sky::dayAmbientIntensity);
    c.Field("nightAmbientIntensity", &Sky::nightAmbientIntensity);
    c.Field("lambda_r1", &Sky::lambda_r1);
    c.Field("lambda_g1", &Sky::lambda_g1);
    c.Field("lambda_b1", &Sky::lambda_b1);
    c.Field("rayleigh_beta", &Sky::rayleigh_beta);
    c.Field("rayleigh_alpha", &Sky::rayleigh_alpha);
    c.Field("minRvalue", &Sky::minRvalue);
    c.Field("minGvalue", &Sky::minGvalue);
    c.Field("minBvalue", &Sky::minBvalue);
}

namespace {
constexpr float kPi = glm::pi<float>();
constexpr float kTwilight = glm::radians(10.0f);

// fmod keeps the sign of its first argument, so a negative remainder is lifted by one period: with
// size 24, 25 gives 1 and -1 gives 23.
float Wrap(float v, float size) {
    const float w = std::fmod(v, size);
    return w < 0.0f ? w + size : w;
}

// Negative channels are cut to zero first, since pow of a negative base with a fractional exponent
// is NaN. Alpha is raised along with the colour, which matters where it later serves as a blend
// weight.
glm::vec4 GammaOf(const glm::vec4& c, float gamma) {
    return glm::pow(glm::max(c, glm::vec4(0.0f)), glm::vec4(gamma));
}

glm::vec4 Premultiplied(const glm::vec4& c) { return glm::vec4(glm::vec3(c) * c.a, c.a); }
}  // namespace

namespace sky_math {

// Expects the longitude west positive. The result is in radians, and a zenith above pi/2 means the
// sun is below the horizon.
SunAngles SunPosition(const CycleParameters& cycle) {
    const float l = glm::radians(cycle.Latitude);
    const float L = glm::radians(cycle.Longitude);
    const float J = cycle.JulianDate;
    // The declination crosses zero on day 81 and peaks a quarter period later: on day 173 the
    // sine's argument is 2 pi * 92 / 368 = pi / 2, giving 0.4093 rad, about 23.5 degrees.
    const float delta = 0.4093f * std::sin(2.0f * kPi * (J - 81.0f) / 368.0f);
    // The zone's meridian is the longitude cut toward zero to a multiple of 15 degrees. At 20
    // degrees west it is 15, so the last term of t is 12 * (15 - 20) / 180, or 20 minutes behind
    // the zone's clock.
    const float meridian = std::trunc(cycle.Longitude / 15.0f) * kPi / 12.0f;
    const float t = cycle.TimeOfDay + 0.170f * std::sin(4.0f * kPi * (J - 80.0f) / 373.0f) -
                    0.129f * std::sin(2.0f * kPi * (J - 8.0f) / 355.0f) + 12.0f * (meridian - L) / kPi;
    const float hour = kPi * t / 12.0f;
    // The hour angle counts from midnight, so at t = 12 its cosine is -1 and the altitude is at
    // its highest.
    const float sinAltitude = std::sin(l) * std::sin(delta) - std::cos(l) * std::cos(delta) * std::cos(hour);
    SunAngles a;
    // Rounding can carry the sine slightly past 1, where asin would return NaN.
    a.zenith = kPi / 2.0f - std::asin(std::clamp(sinAltitude, -1.0f, 1.0f));
    // From the south, positive toward the west. Preetham's printed azimuth adds the
    // declination's term where it belongs subtracted, which puts a tropical summer's
    // noon sun on the wrong side of the sky.
    a.azimuth = std::atan2(-std::cos(delta) * std::sin(hour),
                           -std::cos(l) * std::sin(delta) - std::sin(l) * std::cos(delta) * std::cos(hour));
    return a;
}

// Straight up the root is r + 1, so the result is exactly 1; at the horizon the cosine is 0 and
// the result is sqrt(1417), about 37.6. Below the horizon it keeps growing, to 1417 straight down,
// which is what turns the night's sun colour black.
float AirMass(float zenith) {
    constexpr float r = 708.0f;
    const float c = std::cos(zenith);
    return std::sqrt(r * r * c * c + 2.0f * r + 1.0f) - r * c;
}

// With the azimuth SunPosition returns, +x is south and +z is west in the dome's own frame.
glm::vec3 OnSphere(float r, float theta, float phi) {
    return {r * std::sin(theta) * std::cos(phi), r * std::cos(theta), r * std::sin(theta) * std::sin(phi)};
}

// Linear in between, so five degrees gives 0.5. For the moon the caller passes the sun's altitude
// negated.
float TwilightShare(float altitude) { return std::clamp(altitude / kTwilight, 0.0f, 1.0f); }

}  // namespace sky_math

// This and IsNight report the state of the lights as last switched by OnLateFrame, not the hour; a
// body without a light answers false.
bool Sky::IsDay() const { return sun_.light != nullptr && sun_.light->Enabled(); }
bool Sky::IsNight() const { return moon_.light != nullptr && moon_.light->Enabled(); }
// Only the x scale counts, so the dome's scale also sets how far out the sun and moon sit.
float Sky::OrbitRadius() const { return GetTransform().localScale.x; }

glm::vec4 Sky::SunColorAt(float zenith) const {
    // Keeps the exponent below finite when Falloff is zero or negative.
    const float falloff = std::max(Sun.Falloff, 1e-3f);
    // Bends the angle so the air thickens late in the descent. With a Falloff of 1.25 the
    // horizon's 90 degrees become 90 * 0.5^0.8, about 52, for an air mass near 1.6 instead of
    // 37.6.
    const float effective = zenith * std::pow(std::fabs(zenith / kPi), 1.0f / falloff);
    const float m = sky_math::AirMass(effective);
    // The air mass lengthens the path, so it scales the optical depth (Preetham's
    // transmittance); raising the wavelength's power by it would black out every
    // channel a little above the horizon.
    auto tau = [&](float lambda) {
        return std::exp(-rayleigh_beta * m * std::pow(lambda * 1.0e6f, -rayleigh_alpha));
    };
    // The wavelengths are in metres and tau turns them into micrometres. At the horizon, with the
    // default settings, red keeps about 0.94 and blue about 0.69.
    glm::vec3 c(tau(lambda_r1), tau(lambda_g1), tau(lambda_b1));
    const float m0 = std::max({c.r, c.g, c.b, 0.0f});
    // Each channel's own lower limit, relative to the brightest, so a red sunset keeps
    // some green and blue but the night stays dark.
    const glm::vec3 floor = glm::vec3(minRvalue, minGvalue, minBvalue) * m0;
    c = glm::max(c, floor);
    // Taken again after the limits, which may have lifted a channel above the old maximum.
    const float top = std::max({c.r, c.g, c.b});
    // Coloring 0 gives a plain grey of the same brightness and 1 the full tint; alpha is the
    // brightest channel either way, and SendParameters relies on it as the measure of daylight.
    return glm::mix(glm::vec4(top), glm::vec4(c, top), Sun.Coloring);
}

// The first material slot is the disc and the second the halo. Parts the object lacks stay null
// and are skipped by their users; only the transform is certain to be set.
Sky::Body Sky::Gather(engine::SceneObject& object) const {
    Body b;
    b.transform = &object.GetTransform();
    b.renderer = object.GetComponent<engine::MeshRenderer>();
    b.light = object.GetComponent<engine::Light>();
    if (b.renderer != nullptr) {
        const std::vector<engine::Material*> materials = b.renderer->Materials();
        if (!materials.empty()) b.body = materials[0];
        if (materials.size() >= 2) b.halo = materials[1];
    }
    return b;
}

// The sun and moon are required, because every later frame uses their transforms; the atmosphere
// and clouds may be absent and then simply receive no parameters. Components and materials are
// looked up here once, so a swapped instance is picked up only when this runs again.
void Sky::OnEnable() {
    if (!SunInstance) {
        engine::Log::ErrorAt(this, "Sun instance reference not set. Disabling script.");
        SetEnabled(false);
        return;
    }
    if (!MoonInstance) {
        engine::Log::ErrorAt(this, "Moon instance reference not set. Disabling script.");
        SetEnabled(false);
        return;
    }
    sun_ = Gather(*SunInstance);
    moon_ = Gather(*MoonInstance);
    auto first = [](const engine::Ref<engine::SceneObject>& o) -> engine::Material* {
        engine::MeshRenderer* r = o ? o->GetComponent<engine::MeshRenderer>() : nullptr;
        return r != nullptr ? &r->GetMaterial() : nullptr;
    };
    atmosphere_ = first(AtmosphereInstance);
    clouds_ = first(CloudInstance);
}

// The dome's rotation turns the whole orbit. Facing the centre makes the body's forward axis the
// direction its light travels, which SendParameters passes on.
void Sky::Place(const Body& b, float theta, float phi) const {
    const engine::Transform& dome = GetTransform();
    const glm::vec3 centre = dome.Position();
    b.transform->SetPosition(centre + dome.Rotation() * sky_math::OnSphere(OrbitRadius(), theta, phi));
    b.transform->LookAt(centre);
}

void Sky::OnLateFrame() {
    // The ranges are written back into the record, so other readers of Cycle see them too. The
    // date is shifted to start at zero for the wrap: 366 becomes 1 and 0 becomes 365.
    Cycle.TimeOfDay = Wrap(Cycle.TimeOfDay, 24.0f);
    Cycle.JulianDate = Wrap(Cycle.JulianDate - 1.0f, 365.0f) + 1.0f;
    Cycle.Longitude = std::clamp(Cycle.Longitude, -180.0f, 180.0f);
    Cycle.Latitude = std::clamp(Cycle.Latitude, -90.0f, 90.0f);

    constexpr float n2 = 0.00060021877f;  // n² − 1 of air
    const float pi2 = kPi * kPi, pi3 = pi2 * kPi;
    const glm::vec3 lambda(lambda_r1, lambda_g1, lambda_b1);
    const glm::vec3 lambda2 = lambda * lambda, lambda4 = lambda2 * lambda2;
    const float R = Day.RayleighMultiplier, M = Day.MieMultiplier;
    // The fourth power favours short waves: with the default wavelengths blue scatters (0.7 /
    // 0.45)^4, about 5.9 times as much as red. The Mie terms below fall only with the square.
    betaRayleigh = R * 8.0f * pi3 * n2 * n2 / (7.635e25f * lambda4);
    betaRayleighTheta = R * pi2 * n2 * n2 / (5.09e25f * lambda4);
    constexpr float c = 0.434f * 3.3999682e-19f;
    const glm::vec3 k(0.687112f, 0.679802f, 0.665996f);
    betaMie = M * c * 4.0f * pi2 / lambda2 * k * kPi;
    betaMieTheta = M * c * 4.0f * pi2 / lambda2 * 0.5f;
    henyeyGreenstein = glm::vec3(0.6975f, 1.3025f, 1.1f);

    const sky_math::SunAngles a = sky_math::SunPosition(Cycle);
    Place(sun_, a.zenith, a.azimuth);
    // Adding pi to the polar angle flips the sine and the cosine, so the moon stands exactly
    // opposite the sun and rises as it sets. Its phase does not move it.
    Place(moon_, a.zenith + kPi, a.azimuth);

    sunNfogColor = SunColorAt(a.zenith);
    const WeatherLook look = LookOf(Day, Clouds);
    if (engine::RenderSettings* scene = engine::RenderSettings::Find()) {
        // Under water the underwater view owns the fog. The sun's colour alone would
        // fog the night black against a blue-black sky; the night's haze is the floor.
        auto* underwater = services::Get<survival::UnderwaterCamera>();
        // The night floor goes in before Overcast, so a storm greys and dims the night's haze as
        // well.
        if (underwater == nullptr || !underwater->isUnder)
            scene->fogColor =
                Overcast(glm::max(sunNfogColor * fogModifier, glm::vec4(glm::vec3(Night.HazeColor), 1.0f)), look);
    }

    const float altitude = kPi / 2.0f - a.zenith;
    // At an altitude of exactly zero both intensities are zero, so the switch from one light to
    // the other causes no jump.
    const bool day = altitude > 0.0f;
    // The intensity is written even for a light that is switched off, since SendParameters reads
    // it to fade the disc and halo.
    auto show = [](const Body& b, bool on, float intensity) {
        if (b.renderer != nullptr) b.renderer->SetEnabled(on);
        if (b.light == nullptr) return;
        b.light->SetEnabled(on);
        b.light->intensity = intensity;
    };
    // Clouds take a share of the direct light; a storm's dark also dims the ambient.
    const float direct = DirectShare(look);
    // Phase 0 is the full moon's light, 0.5 gives half of it and -1 or 1 none.
    show(moon_, !day,
         day ? 0.0f
             : Moon.LightIntensity * std::clamp(1.0f - std::fabs(Moon.Phase), 0.0f, 1.0f) *
                   sky_math::TwilightShare(-altitude) * direct);
    show(sun_, day, day ? Sun.LightIntensity * sky_math::TwilightShare(altitude) * direct : 0.0f);
    // Must come before SendParameters, which takes its light colour from here.
    if (sun_.light != nullptr) sun_.light->color = sunNfogColor;
    // Full darkness leaves 0.64 of the ambient light.
    SendParameters(1.0f - 0.36f * look.darkness);
}

void Sky::SendParameters(float ambientShare) {
    const glm::vec4 lightColor = sun_.light != nullptr ? sun_.light->color : sunNfogColor;
    const glm::vec4 S = GammaOf(lightColor, Gamma());
    // Undoes the dome rotation that Place applied, so the materials get the light's direction in
    // the dome's own space.
    const glm::vec3 D = glm::inverse(GetTransform().Rotation()) * sun_.transform->Forward();
    const glm::vec4 direction(D, 0.0f);
    if (atmosphere_ != nullptr) {
        engine::Material& m = *atmosphere_;
        m.SetColor("_SunColor", S);
        m.SetVector("_SunDirection", direction);
        m.SetFloat("_OneOverGamma", OneOverGamma());
        m.SetFloat("_DayBrightness", Day.Brightness);
        m.SetFloat("_DayHaziness", Day.Haziness);
        m.SetFloat("_NightHaziness", Night.Haziness);
        m.SetColor("_DayColor", GammaOf(Premultiplied(Day.Color), Gamma()));
        m.SetColor("_NightColor", GammaOf(Premultiplied(Night.Color), Gamma()));
        m.SetColor("_NightHazeColor", GammaOf(Premultiplied(Night.HazeColor), Gamma()));
        m.SetVector("_BetaRayleigh", glm::vec4(betaRayleigh, 0.0f));
        m.SetVector("_BetaRayleighTheta", glm::vec4(betaRayleighTheta, 0.0f));
        m.SetVector("_BetaMie", glm::vec4(betaMie, 0.0f));
        m.SetVector("_BetaMieTheta", glm::vec4(betaMieTheta, 0.0f));
        m.SetVector("_HenyeyGreenstein", glm::vec4(henyeyGreenstein, 0.0f));
    }
    if (clouds_ != nullptr) {
        engine::Material& m = *clouds_;
        // The sun colour's alpha is near 1 by day and near 0 at night, so the clouds slide from
        // the sun's colour to their night colour without a separate day test.
        m.SetColor("_LightColor", glm::mix(GammaOf(Night.CloudColor, Gamma()), S, S.a));
        m.SetVector("_LightDirection", direction);
        m.SetFloat("_OneOverGamma", OneOverGamma());
        m.SetFloat("_CloudTone", Clouds.Tone);
        m.SetFloat("_CloudDensity", Clouds.Density);
        m.SetFloat("_CloudSharpness", Clouds.Sharpness);
        m.SetFloat("_CloudShading", Clouds.Shading);
        m.SetFloat("_CloudSpeed1", Clouds.Speed1);
        m.SetFloat("_CloudSpeed2", Clouds.Speed2);
        m.SetFloat("_CloudScale1", Clouds.Scale1);
        m.SetFloat("_CloudScale2", Clouds.Scale2);
    }
    // Scales alpha by how much of the full intensity is left: 0.375 of 0.75 halves it. A full
    // intensity of zero gives a transparent result instead of a division by zero.
    auto fade = [](const glm::vec4& color, float intensity, float full) {
        return glm::vec4(glm::vec3(color), color.a * (full > 0.0f ? intensity / full : 0.0f));
    };
    if (moon_.body != nullptr) moon_.body->SetFloat("_Phase", Moon.Phase);
    const float moonIntensity = moon_.light != nullptr ? moon_.light->intensity : 0.0f;
    // The moon's intensity already includes phase, twilight and clouds, so the halo fades with all
    // three.
    if (moon_.halo != nullptr) moon_.halo->SetColor("_Color", fade(Moon.HaloColor, moonIntensity, Moon.LightIntensity));
    const float sunIntensity = sun_.light != nullptr ? sun_.light->intensity : 0.0f;
    const glm::vec4 sunBody = fade(lightColor, sunIntensity, Sun.LightIntensity);
    if (sun_.body != nullptr) sun_.body->SetColor("_Color", sunBody);
    if (sun_.halo != nullptr) sun_.halo->SetColor("_Color", sunBody);
    if (engine::RenderSettings* scene = engine::RenderSettings::Find())
        scene->ambientIntensity = glm::mix(nightAmbientIntensity, dayAmbientIntensity, S.a) * ambientShare;
}

}  // namespace world

namespace world {

// A member added to one of the records needs its own entry in that record's function to be
// described.
void CycleParameters::DescribeRecord(engine::RecordBuilder<CycleParameters>& r) {
    r.Field("TimeOfDay", &CycleParameters::TimeOfDay)
        .Field("JulianDate", &CycleParameters::JulianDate)
        .Field("Latitude", &CycleParameters::Latitude)
        .Field("Longitude", &CycleParameters::Longitude);
}

void DayParameters::DescribeRecord(engine::RecordBuilder<DayParameters>& r) {
    r.Field("RayleighMultiplier", &DayParameters::RayleighMultiplier)
        .Field("MieMultiplier", &DayParameters::MieMultiplier)
        .Field("Brightness", &DayParameters::Brightness)
        .Field("Haziness", &DayParameters::Haziness)
        .Field("Color", &DayParameters::Color);
}

void NightParameters::DescribeRecord(engine::RecordBuilder<NightParameters>& r) {
    r.Field("Haziness", &NightParameters::Haziness)
        .Field("Color", &NightParameters::Color)
        .Field("HazeColor", &NightParameters::HazeColor)
        .Field("CloudColor", &NightParameters::CloudColor);
}

void SunParameters::DescribeRecord(engine::RecordBuilder<SunParameters>& r) {
    r.Field("LightIntensity", &SunParameters::LightIntensity)
        .Field("Falloff", &SunParameters::Falloff)
        .Field("Coloring", &SunParameters::Coloring);
}

void MoonParameters::DescribeRecord(engine::RecordBuilder<MoonParameters>& r) {
    r.Field("LightIntensity", &MoonParameters::LightIntensity)
        .Field("Phase", &MoonParameters::Phase)
        .Field("HaloColor", &MoonParameters::HaloColor);
}

void CloudParameters::DescribeRecord(engine::RecordBuilder<CloudParameters>& r) {
    r.Field("Tone", &CloudParameters::Tone)
        .Field("Shading", &CloudParameters::Shading)
        .Field("Density", &CloudParameters::Density)
        .Field("Sharpness", &CloudParameters::Sharpness)
        .Field("Speed1", &CloudParameters::Speed1)
        .Field("Speed2", &CloudParameters::Speed2)
        .Field("Scale1", &CloudParameters::Scale1)
        .Field("Scale2", &CloudParameters::Scale2);
}

}  // namespace world
