/*
 * Holds small scene components that mostly work alone, each acting from its own engine callbacks
 * on the references set on it. The fire light and the random sound share one random stream, and
 * the fire light also samples the noise function. The link buttons are the exception to working
 * alone: watchers placed on menu panels announce showing and hiding through one shared callback
 * list, and each enabled toggle listens there. References are tested before use, so a component
 * with an unset part does less or nothing.
 */
#include "presentation/Presentation.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "records/Tags.h"

#include <glm/gtc/quaternion.hpp>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <random>

namespace presentation {

ENGINE_COMPONENT(FireLightScript, "FireLightScript") {
    c.Field("fireLight", &FireLightScript::fireLight);
    c.Field("fireObjects", &FireLightScript::fireObjects);
    c.Field("minIntensity", &FireLightScript::minIntensity);
    c.Field("maxIntensity", &FireLightScript::maxIntensity);
}
ENGINE_COMPONENT(ActivateEffects, "ActivateEffects") {
    c.Field("particleEffect", &ActivateEffects::particleEffect);
}
ENGINE_COMPONENT(RandomSound, "RandomSound") {
    c.Field("snd", &RandomSound::snd);
    c.Field("sounds", &RandomSound::sounds);
}
ENGINE_COMPONENT(BillboardLaub, "BillboardLaub") {}
ENGINE_COMPONENT(MyRotation, "MyRotation") {
    c.Field("xRotation", &MyRotation::xRotation);
    c.Field("yRotation", &MyRotation::yRotation);
    c.Field("zRotation", &MyRotation::zRotation);
}
ENGINE_COMPONENT(TestAnim, "TestAnim") {
    c.Field("animator", &TestAnim::animator);
    c.Field("value", &TestAnim::value);
}
ENGINE_COMPONENT(MaterialChanger, "MaterialChanger") {
    c.Field("meshObj", &MaterialChanger::meshObj);
    c.Method("ChandeMaterial", &MaterialChanger::ChandeMaterial);
}
ENGINE_COMPONENT(SetRenderQueue, "SetRenderQueue") {
    c.Field("queue", &SetRenderQueue::queue);
    c.Field("queues", &SetRenderQueue::queues);
}
ENGINE_COMPONENT(CreateOnAwake, "CreateOnAwake") {}
ENGINE_COMPONENT(CamSwipe, "CamSwipe") {}
ENGINE_COMPONENT(SwichCameras, "SwichCameras") {
    c.Field("CameraHigh", &SwichCameras::CameraHigh);
    c.Field("CameraMed", &SwichCameras::CameraMed);
    c.Field("CameraLow", &SwichCameras::CameraLow);
}
ENGINE_COMPONENT(ShowHideUrls, "ShowHideUrls") {
    c.Field("menu", &ShowHideUrls::menu);
    c.Field("btn1", &ShowHideUrls::btn1);
    c.Field("btn2", &ShowHideUrls::btn2);
}
ENGINE_COMPONENT(LinkMenuWatcher, "LinkMenuWatcher") {}
ENGINE_COMPONENT(LinkButtonsToggle, "LinkButtonsToggle") {
    c.Field("menu", &LinkButtonsToggle::menu);
    c.Field("btn1", &LinkButtonsToggle::btn1);
    c.Field("btn2", &LinkButtonsToggle::btn2);
    c.Field("btnN", &LinkButtonsToggle::btnN);
}

// ---------------------------------------------------------------- noise

namespace {
// Ken Perlin's permutation, repeated so a corner's hash never wraps.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// Masking with 255 keeps negative cells in range too: -1 becomes 255. The pattern therefore
// repeats every 256 units along either axis.
int Hash(int x, int y) { return kPermutation[(kPermutation[x & 255] + y) & 255]; }
// Eases from 0 to 1 with slope and curvature both zero at the ends, so neighbouring cells join
// without a crease. Fade(0.5) is 0.125 * (0.5 * (3 - 15) + 10) = 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
// The dot product of the offset with one of eight directions, four diagonal and four along the
// axes, chosen by the hash's low three bits. Hash 1 with offset (0.25, 0.5) gives -0.25 + 0.5 =
// 0.25.
float Grad(int hash, float x, float y) {
    switch (hash & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    // Floor, not a plain cast, which would round negatives toward zero: -0.25 belongs to cell -1
    // with offset 0.75, so the offsets stay from 0 up to 1.
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    const float dx = x - fx, dy = y - fy;
    const float u = Fade(dx), v = Fade(dy);
    // Each corner's gradient is measured from that corner, hence the - 1.0f on the far sides. a
    // blends along the cell's lower y edge and b along the upper one, and v then blends the two.
    // At whole coordinates every offset that counts is zero, so the result is exactly 0.5.
    const float a = std::lerp(Grad(Hash(xi, yi), dx, dy), Grad(Hash(xi + 1, yi), dx - 1.0f, dy), u);
    const float b = std::lerp(Grad(Hash(xi, yi + 1), dx, dy - 1.0f), Grad(Hash(xi + 1, yi + 1), dx - 1.0f, dy - 1.0f), u);
    // The gradients' sums reach about ±1: halved about one half, 0 … 1.
    return 0.5f + 0.5f * std::lerp(a, b, v);
}

// ---------------------------------------------------------------- effects

namespace {
// Looks draw from a stream of their own: the game's (the --seed one) stays the same
// with or without them, so a run plays out alike.
float LooksRandom(float low, float high) {
    // One stream for all callers, with a fixed seed: the same order of calls draws the same
    // numbers in each run, and an added call shifts the draws after it.
    static std::minstd_rand stream(20240611u);
    return std::uniform_real_distribution<float>(low, high)(stream);
}
}  // namespace

void FireLightScript::OnEnable() {
    for (const engine::Ref<engine::SceneObject>& o : fireObjects) {
        if (o) o->SetActive(true);
    }
}

void FireLightScript::OnFrame() {
    if (!fireLight) return;
    // A new x every frame lands on an unrelated column of the noise, so the light jumps instead of
    // drifting as it would along time alone.
    const float x = LooksRandom(0.0f, 150.0f);
    const float n = std::clamp(PerlinNoise(x, engine::Time::SinceStart()), 0.0f, 1.0f);
    // With the default bounds, noise of 0.5 gives 0.25 + 0.25 * 0.5 = 0.375. The clamp above keeps
    // the result between the two bounds.
    fireLight->intensity = minIntensity + (maxIntensity - minIntensity) * n;
}

void ActivateEffects::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag(records::Tags::player)) return;
    if (particleEffect) particleEffect->Play();
    if (auto* sound = GetSceneObject().GetComponent<engine::AudioSource>()) sound->Play();
}

void ActivateEffects::OnTriggerLeave(engine::Collider&) {
    if (particleEffect) particleEffect->Stop();
    if (auto* sound = GetSceneObject().GetComponent<engine::AudioSource>()) sound->Stop();
}

namespace {
// Both parameters are taken by value because the routine outlives the call that starts it;
// references could dangle by the time the wait ends.
engine::Routine PlayAfterASecond(engine::Ref<engine::AudioSource> snd, engine::AudioClip clip) {
    co_await engine::WaitSeconds(1.0f);
    // Tested again after the wait, since the source may have been destroyed during that second.
    if (!snd) co_return;
    snd->clip = std::move(clip);
    snd->Play();
}
}  // namespace

void RandomSound::OnFirstFrame() {
    if (!snd || sounds.empty()) return;
    // The cast drops the fraction, so with three sounds a draw of 2.7 picks index 2. A float draw
    // can round up to the upper bound itself, and the min turns that 3 into 2.
    const int pick = std::min(static_cast<int>(LooksRandom(0.0f, static_cast<float>(sounds.size()))),
                              static_cast<int>(sounds.size()) - 1);
    StartRoutine(PlayAfterASecond(snd, sounds[static_cast<std::size_t>(pick)]));
}

void BillboardLaub::OnLateFrame() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    engine::Transform& t = GetTransform();
    glm::vec3 target = camera->GetTransform().Position();
    // Aiming at the object's own height removes any tilt: a camera at (3, 10, 4) seen from (0, 2,
    // 0) becomes the target (3, 2, 4).
    target.y = t.Position().y;
    // A camera straight above or below leaves no horizontal direction to face, so the last
    // rotation is kept.
    if (glm::distance(target, t.Position()) > 1e-4f) t.LookAt(target);
}

void MyRotation::OnFrame() {
    const float dt = engine::Time::Delta();
    engine::Transform& t = GetTransform();
    // Multiplying on the right turns about the object's own axes, not its parent's. The step
    // scales with frame time: 90 degrees a second over 0.02 s is 1.8 degrees.
    t.localRotation = t.localRotation * glm::quat(glm::radians(glm::vec3(xRotation, yRotation, zRotation) * dt));
}

void TestAnim::OnFrame() {
    // Written every frame, so a change to value takes effect at the next one and other writes to
    // this parameter do not last.
    if (animator) animator->SetInteger("switch", value);
}

void MaterialChanger::ChandeMaterial(const std::string& material) {
    if (!meshObj) return;
    // A material that fails to load leaves the renderer with the one it has.
    if (engine::MaterialPtr m = engine::Material::Load(material)) meshObj->material = std::move(m);
}

void SetRenderQueue::OnFirstFrame() {
    auto* renderer = GetSceneObject().GetComponent<engine::MeshRenderer>();
    // An empty queues list means nothing is changed at all, queue included.
    if (renderer == nullptr || !renderer->material || queues.empty()) return;
    renderer->material->renderQueue = queue;
    std::vector<engine::MaterialPtr> shared = {renderer->material};
    shared.insert(shared.end(), renderer->extraMaterials.begin(), renderer->extraMaterials.end());
    // The main material is entry 0 and the extra ones follow. The shorter list ends the loop, so
    // with two queues and three materials the third keeps its order.
    for (std::size_t i = 0; i < shared.size() && i < queues.size(); ++i) {
        if (shared[i]) shared[i]->renderQueue = queues[i];
    }
}

void CreateOnAwake::OnFrame() {
    if (auto* rect = GetSceneObject().GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition = glm::vec2(0.0f);
}

// ---------------------------------------------------------------- debugging aids

void CamSwipe::OnFirstFrame() { threshold_ = engine::Screen::Height() * 20 / 100; }

void CamSwipe::OnFrame() {
    for (const engine::Touch& touch : engine::Input::Touches()) {
        if (touch.phase == engine::TouchPhase::Moved) {
            touchPositions.push_back(touch.position);
        } else if (touch.phase == engine::TouchPhase::Ended && !touchPositions.empty()) {
            firstPoint = touchPositions.front();
            lastPoint = touchPositions.back();
            // Each swipe from its own start: a list kept across touches would measure
            // every later swipe from the first touch ever made.
            touchPositions.clear();
            const glm::vec2 d = lastPoint - firstPoint;
            const float limit = static_cast<float>(threshold_);
            // Each axis is tested alone, not the length: with a limit of 216, a move of (200, 200)
            // is dropped although it is about 283 long. A dropped move leaves dv and lastSwipe as
            // they were.
            if (std::abs(d.x) <= limit && std::abs(d.y) <= limit) continue;
            dv = d;
            // The longer axis names the swipe, so (300, -250) is a right swipe; an exact tie
            // counts as vertical.
            if (std::abs(d.x) > std::abs(d.y)) {
                lastSwipe = d.x > 0.0f ? "Right Swipe" : "Left Swipe";
            } else {
                lastSwipe = d.y > 0.0f ? "Up Swipe" : "Down Swipe";
            }
            engine::Log::Info("{}", lastSwipe);
        }
    }
}

void SwichCameras::Show(const engine::Ref<engine::SceneObject>& camera) {
    for (const engine::Ref<engine::SceneObject>* c : {&CameraHigh, &CameraMed, &CameraLow}) {
        // Compares the objects, so exactly the camera passed in stays on. An unset reference
        // matches none of the set ones and turns them all off.
        if (*c) (*c)->SetActive(c->Get() == camera.Get());
    }
}

void SwichCameras::OnFirstFrame() {
    Show(CameraMed);
    struct Choice {
        const char* label;
        float x;
        // A pointer to member lets the table be constant and shared by every instance; the camera
        // is looked up on this only when a button is pressed.
        engine::Ref<engine::SceneObject> SwichCameras::*camera;
    };
    // Static, so the drawing callback below can read the table without capturing it, long after
    // this method has returned.
    static constexpr Choice kChoices[] = {{kHigh, 240.0f, &SwichCameras::CameraHigh},
                                          {kLow, 125.0f, &SwichCameras::CameraMed},
                                          {kPhone, 10.0f, &SwichCameras::CameraLow}};
    for (const Choice& choice : kChoices) {
        engine::ImmediateGui::AddControl(this, choice.label, [this, choice] { Show(this->*choice.camera); });
    }
    engine::ImmediateGui::Add(this, [this] {
        const float bottom = ImGui::GetIO().DisplaySize.y;
        // Set on every draw, so the row follows a resized display. At a height of 720 the window
        // starts at 647, the buttons at 655, and they end at 680, 40 above the edge.
        ImGui::SetNextWindowPos(ImVec2(0.0f, bottom - 40.0f - 25.0f - 8.0f));
        ImGui::SetNextWindowBgAlpha(0.0f);
        const ImGuiWindowFlags still = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
        // ImGui does not display what follows ##; it serves only as the window's identity. Begin
        // must be matched by End whatever it returns, so no early return belongs between them.
        ImGui::Begin("##cameras", nullptr, still);
        for (const Choice& choice : kChoices) {
            ImGui::SetCursorPos(ImVec2(choice.x, 8.0f));
            if (ImGui::Button(choice.label, ImVec2(100.0f, 25.0f))) Show(this->*choice.camera);
        }
        ImGui::End();
    });
}

// ---------------------------------------------------------------- menu cosmetics

void ShowHideUrls::OnFrame() {
    // Checks each panel's own flag, so a panel under a hidden parent still counts as shown here,
    // unlike in LinkButtonsToggle.
    const bool shown = std::any_of(menu.begin(), menu.end(), [](const auto& m) { return m && m->ActiveSelf(); });
    for (const engine::Ref<engine::SceneObject>* b : {&btn1, &btn2}) {
        // Compared first, so the buttons are touched only when their state really changes.
        if (*b && (*b)->ActiveSelf() != shown) (*b)->SetActive(shown);
    }
}

engine::CallbackList<bool>& LinkMenuWatcher::Changed() {
    // Created on first use, so it exists for whichever watcher or toggle asks first, whatever the
    // order of start-up.
    static engine::CallbackList<bool> list;
    return list;
}

// The message says only shown or hidden, not which panel, so a listener must look at its own
// panels to learn more.
void LinkMenuWatcher::OnEnable() { Changed().Invoke(true); }
void LinkMenuWatcher::OnDisable() { Changed().Invoke(false); }

bool LinkButtonsToggle::AnyMenuShown() const {
    return std::any_of(menu.begin(), menu.end(), [](const auto& m) { return m && m->ActiveInHierarchy(); });
}

void LinkButtonsToggle::ShowButtons(bool on) {
    for (const engine::Ref<engine::SceneObject>* b : {&btn1, &btn2}) {
        if (*b) (*b)->SetActive(on);
    }
    for (const engine::Ref<engine::SceneObject>& b : btnN) {
        if (b) b->SetActive(on);
    }
}

void LinkButtonsToggle::OnFirstFrame() {
    for (const engine::Ref<engine::SceneObject>& m : menu) {
        // The test keeps one watcher per panel: toggles that share a panel would otherwise each
        // add one, and every change would be announced several times.
        if (m && m->GetComponent<LinkMenuWatcher>() == nullptr) m->AddComponent<LinkMenuWatcher>();
    }
    // The starting state is read directly, since a panel already open may have been enabled before
    // it had a watcher.
    ShowButtons(AnyMenuShown());
}

void LinkButtonsToggle::OnEnable() {
    // token_ is -1 while not subscribed. This test and the one in OnDisable keep adding and
    // removing paired, so the toggle is never on the list twice.
    if (token_ >= 0) return;
    // Captures a checked reference instead of this, so a call that arrives after the toggle is
    // gone returns without touching it.
    token_ = LinkMenuWatcher::Changed().Add([self = engine::Ref<LinkButtonsToggle>(this)](bool shown) {
        if (!self) return;
        // Hidden: the buttons stay while another of its panels still shows.
        self->ShowButtons(shown || self->AnyMenuShown());
    });
}

void LinkButtonsToggle::OnDisable() {
    if (token_ < 0) return;
    LinkMenuWatcher::Changed().Remove(token_);
    // Reset so the next OnEnable subscribes again.
    token_ = -1;
}

}  // namespace presentation
