#pragma once
// The view from the player's camera under water: once the camera is at or below
// the surface it closes the fog and the view distance in, clears to a plain
// colour, shows the oxygen bar and the underwater objects, swaps the shore sounds
// for the water's, and tells the vitals the head is under water. Coming up puts
// back the fog, view distance and clearing the scene had before the dive.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace survival {

class UnderwaterCamera : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> barOxygenObjects;
    glm::vec4 fogColorUnder{0.05f, 0.25f, 0.32f, 1.0f};
    // The scene's fog colour above water, taken on each dive.
    glm::vec4 fogColorOver{0.0f};
    bool isUnder = false;
    engine::Ref<engine::SceneObject> WaterUp;    // its height is the surface
    engine::Ref<engine::SceneObject> WaterDown;  // the surface seen from below
    engine::AudioClip splash;
    engine::Ref<engine::AudioSource> seagull;
    std::vector<engine::Ref<engine::AudioSource>> waterBreeze;
    engine::Ref<engine::SceneObject> underwaterobject;  // the scene's underwater scenery, when it has one

    static constexpr float kFogStartUnder = 0.0f;
    static constexpr float kFogEndUnder = 20.0f;
    static constexpr float kFarClipUnder = 25.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void GoUnder();
    void ComeUp();
    void TellVitals() const;

    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::AudioSource> waterSound;
    // What the scene and camera had above water, put back on surfacing.
    struct Above {
        bool fog = false;
        float fogStart = 0.0f, fogEnd = 0.0f, farClip = 0.0f;
        engine::CameraClear clearMode = engine::CameraClear::Sky;
        glm::vec4 backgroundColor{0.0f};
    } above_;
};

}  // namespace survival
