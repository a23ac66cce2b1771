#pragma once
// Small components scene authors attach for looks, sounds and debugging aids:
// none of them holds game state. The fade of a screen flash (survival's Faderr)
// and the melee volume's animation event (combat's AnimationEventsHelper) live
// with what they serve.

#include "engine/audio/AudioClip.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Light;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace presentation {

// Two-dimensional gradient noise, about 0 … 1 (as a flicker wants it), smooth in both axes.
float PerlinNoise(float x, float y);

// A fire's light flickers between two intensities; enabled, it shows the fire's objects.
class FireLightScript : public engine::Component {
public:
    engine::Ref<engine::Light> fireLight;
    std::vector<engine::Ref<engine::SceneObject>> fireObjects;
    float minIntensity = 0.25f;
    float maxIntensity = 0.5f;

    void OnEnable() override;
    void OnFrame() override;
};

// The player stepping into its volume starts the effect and its own sound; anything leaving stops both.
class ActivateEffects : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> particleEffect;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
};

// One clip drawn from `sounds`, played on `snd` a second after the first frame.
class RandomSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> snd;
    std::vector<engine::AudioClip> sounds;

    void OnFirstFrame() override;
};

// Faces the main camera about the vertical axis only.
class BillboardLaub : public engine::Component {
public:
    void OnLateFrame() override;
};

// A steady turn, in degrees a second about each axis.
class MyRotation : public engine::Component {
public:
    float xRotation = 0.0f, yRotation = 0.0f, zRotation = 0.0f;

    void OnFrame() override;
};

// Holds an animator's integer "switch" at `value` (to try a state machine's branches).
class TestAnim : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    int value = 1;

    void OnFrame() override;
};

// Gives a renderer another material (a button passes the material's path).
class MaterialChanger : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> meshObj;

    void ChandeMaterial(const std::string& material);
};

// On its first frame sets the drawing order of its renderer's materials: `queue` for
// the first, then `queues` entry i for material i.
class SetRenderQueue : public engine::Component {
public:
    int queue = 1;
    std::vector<int> queues;

    void OnFirstFrame() override;
};

// Pins its rectangle to its anchors every frame (a widget made under a moving parent).
class CreateOnAwake : public engine::Component {
public:
    void OnFrame() override;
};

// Logs the direction of each swipe longer than a fifth of the screen's height.
class CamSwipe : public engine::Component {
public:
    std::vector<glm::vec2> touchPositions;  // the moves of the touch under way
    glm::vec2 firstPoint{0.0f}, lastPoint{0.0f};
    glm::vec2 dv{0.0f};
    std::string lastSwipe;  // the last direction logged

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    int threshold_ = 0;
};

// Three on-screen buttons that show one of three cameras.
class SwichCameras : public engine::Component {
public:
    static constexpr const char* kHigh = "PC High";
    static constexpr const char* kLow = "PC Low";
    static constexpr const char* kPhone = "Phone";

    engine::Ref<engine::SceneObject> CameraHigh, CameraMed, CameraLow;

    void Show(const engine::Ref<engine::SceneObject>& camera);

    void OnFirstFrame() override;
};

// The two link buttons show while one of the menu's panels is active itself.
class ShowHideUrls : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> menu;
    engine::Ref<engine::SceneObject> btn1, btn2;

    void OnFrame() override;
};

// Tells every link toggle when its object is shown or hidden.
class LinkMenuWatcher : public engine::Component {
public:
    // Shared by every toggle: true when a watched panel is shown, false when hidden.
    static engine::CallbackList<bool>& Changed();

    void OnEnable() override;
    void OnDisable() override;
};

// The link buttons show while any of its menu panels is, told by the panels' watchers.
class LinkButtonsToggle : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> menu;
    engine::Ref<engine::SceneObject> btn1, btn2;
    std::vector<engine::Ref<engine::SceneObject>> btnN;

    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool AnyMenuShown() const;
    void ShowButtons(bool on);
    int token_ = -1;
};

}  // namespace presentation
