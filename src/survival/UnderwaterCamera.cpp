/*
 * Compares the camera's height with the water surface each frame while WaterUp is set and, on a
 * crossing, switches fog, camera, scenery and sound to the other side. GoUnder stores the scene's
 * own look before overwriting it and ComeUp writes that copy back, so the two must alternate,
 * starting with GoUnder; isUnder keeps them in step. The same flag is passed on to PlayerData
 * during each switch.
 */
#include "survival/UnderwaterCamera.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/render/RenderSettings.h"
#include "survival/PlayerData.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"

namespace survival {

ENGINE_COMPONENT(UnderwaterCamera, "UnderwaterCamera") {
    c.Field("barOxygenObjects", &UnderwaterCamera::barOxygenObjects);
    c.Field("fogColorUnder", &UnderwaterCamera::fogColorUnder);
    c.Field("WaterUp", &UnderwaterCamera::WaterUp);
    c.Field("WaterDown", &UnderwaterCamera::WaterDown);
    c.Field("splash", &UnderwaterCamera::splash);
    c.Field("seagull", &UnderwaterCamera::seagull);
    c.Field("waterBreeze", &UnderwaterCamera::waterBreeze);
}

namespace {
constexpr float kSplashDown = 0.6f;
constexpr float kSplashUp = 0.3f;

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}
void Show(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void UnderwaterCamera::OnFirstFrame() {
    waterSound.Reset(GetComponent<engine::AudioSource>());
    if (!cam) cam.Reset(GetComponent<engine::Camera>());
    // The scenery starts hidden because OnFrame acts only on a crossing: a camera that begins
    // above water gets no ComeUp to hide it.
    if (engine::SceneObject* scenery = services::Named(services::names::kCorals)) {
        underwaterobject.Reset(scenery);
        scenery->SetActive(false);
    }
}

// An eye level with the surface counts as under: with the surface at 8, an eye at 8.0 dives and
// one at 8.01 comes up. Testing isUnder makes each change run once per crossing; a second GoUnder
// in a row would store the underwater fog as the look to return to.
void UnderwaterCamera::OnFrame() {
    if (!WaterUp) return;
    const float surface = WaterUp->GetTransform().Position().y;
    const float eye = GetTransform().Position().y;
    if (eye <= surface && !isUnder) GoUnder();
    if (eye > surface && isUnder) ComeUp();
}

void UnderwaterCamera::GoUnder() {
    engine::RenderSettings& scene = engine::RenderSettings::Active();
    above_.fog = scene.fog;
    above_.fogStart = scene.fogStart;
    above_.fogEnd = scene.fogEnd;
    fogColorOver = scene.fogColor;
    if (cam) {
        above_.farClip = cam->farClip;
        above_.clearMode = cam->clearMode;
        above_.backgroundColor = cam->backgroundColor;
    }

    Show(underwaterobject, true);
    Show(WaterDown, true);
    scene.fog = true;
    scene.fogColor = fogColorUnder;
    scene.fogStart = kFogStartUnder;
    scene.fogEnd = kFogEndUnder;
    if (cam) {
        cam->clearMode = engine::CameraClear::Color;
        cam->backgroundColor = fogColorUnder;
        cam->farClip = kFarClipUnder;
    }
    // Set before TellVitals, which sends this flag's current value. DayNightSurvival also reads it
    // and leaves the fog colour alone while it is true.
    isUnder = true;
    TellVitals();
    if (waterSound) {
        waterSound->Play();
        if (splash) waterSound->PlayOneShot(splash, kSplashDown);
    }
    ShowAll(barOxygenObjects, true);
    for (const auto& breeze : waterBreeze)
        if (breeze) breeze->Stop();
    if (seagull) seagull->Stop();
}

void UnderwaterCamera::ComeUp() {
    engine::RenderSettings& scene = engine::RenderSettings::Active();
    Show(underwaterobject, false);
    if (cam) {
        cam->farClip = above_.farClip;
        cam->clearMode = above_.clearMode;
        cam->backgroundColor = above_.backgroundColor;
    }
    Show(WaterDown, false);
    scene.fog = above_.fog;
    scene.fogColor = fogColorOver;
    scene.fogStart = above_.fogStart;
    scene.fogEnd = above_.fogEnd;
    isUnder = false;
    TellVitals();
    // The source is stopped before the splash starts on it; the other way round, the stop could
    // cut the splash off.
    if (waterSound) {
        waterSound->Stop();
        if (splash) waterSound->PlayOneShot(splash, kSplashUp);
    }
    ShowAll(barOxygenObjects, false);
    for (const auto& breeze : waterBreeze)
        if (breeze) breeze->Play();
    if (seagull) seagull->Play();
}

void UnderwaterCamera::TellVitals() const {
    if (PlayerData* vitals = services::Get<PlayerData>()) vitals->headUnderWater = isUnder;
}

}  // namespace survival
