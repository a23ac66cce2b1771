// The presentation components: the sea's fading flash, the fire's flicker, the
// swipe directions, the link buttons that follow the menu's panels, and the
// render queues a renderer's materials are given.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "presentation/Presentation.h"
#include "support/TestComponents.h"
#include "survival/Faderr.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::RunFrames;

// A full flash is gone in half a second of real time, paused or not, its colour kept.
TEST(FaderrTest, AFlashFadesOutInHalfASecondOfRealTime) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("SeaFlash");
    auto* image = o->AddComponent<engine::ui::Image>();
    // The image starts transparent, so an alpha above zero later on can only come from the fade.
    image->color = {0.85f, 0.05f, 0.05f, 0.0f};
    auto* fader = o->AddComponent<survival::Faderr>();
    RunFrames(engine, 1);
    // With the scale at zero, a fade that counted scaled time would stay at full alpha, so the
    // steps below pass only if it runs on real time.
    engine::Time::SetScale(0.0f);  // the pause menu over the sea
    fader->StartFade();
    struct Step {
        int frames;  // of 1/40 s
        float alpha;
    };
    // The frame counts add up from step to step, and alpha drops by 0.05 a frame: after 1 frame it
    // is 0.95, after 10 frames (0.25 s) 0.5, after 20 frames (0.5 s) 0. The last five frames check
    // that it stays at zero instead of going negative.
    for (const Step s : {Step{0, 1.0f}, Step{1, 0.95f}, Step{9, 0.5f}, Step{10, 0.0f}, Step{5, 0.0f}}) {
        RunFrames(engine, s.frames, 1.0 / 40.0);
        // Before its first frame the fade has only begun: its own value says so.
        const float alpha = s.frames == 0 ? fader->t : image->color.a;
        EXPECT_NEAR(alpha, s.alpha, 1e-4f) << "after " << s.frames << " more frames";
    }
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(0.85f, 0.05f, 0.05f));
    // The scale is set through a static call and not on this test's engine, so it is put back to
    // normal here.
    engine::Time::SetScale(1.0f);
}

// The intensity is sampled after each frame, and the lowest and highest samples are held against
// the two limits; the flames object starts hidden, so only the script can have shown it.
TEST(FireLightScriptTest, EnabledItShowsTheFireAndFlickersWithinItsRange) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* flames = engine.CreateObject("Flames");
    flames->SetActive(false);
    engine::SceneObject* o = engine.CreateObject("FirePlace");
    auto* light = o->AddComponent<engine::Light>();
    auto* flicker = o->AddComponent<presentation::FireLightScript>();
    flicker->fireLight.Reset(light);
    flicker->fireObjects = {engine::Ref<engine::SceneObject>(flames)};
    flicker->minIntensity = 1.4f;
    flicker->maxIntensity = 2.0f;
    // The fields were filled in after the component was added, so switching it off and on makes
    // the enabling happen with the light and flames in place. No frame runs before the check: the
    // flames must show at once.
    flicker->SetEnabled(false);
    flicker->SetEnabled(true);
    EXPECT_TRUE(flames->ActiveSelf());
    // Both start outside the flicker's range on the wrong side, so the first sample replaces them.
    float low = 10.0f, high = -10.0f;
    for (int i = 0; i < 600; ++i) {
        RunFrames(engine, 1);
        low = std::min(low, light->intensity);
        high = std::max(high, light->intensity);
    }
    EXPECT_GE(low, 1.4f);
    EXPECT_LE(high, 2.0f);
    // A steady light would satisfy both limits with a spread of zero; this asks for more than a
    // third of the 0.6 between them.
    EXPECT_GT(high - low, 0.2f) << "it flickers";
}

// A swipe longer than a fifth of the screen's height names its main direction; each
// swipe is measured from its own start.
TEST(CamSwipeTest, EachSwipeLongerThanAFifthOfTheScreenNamesItsDirection) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);  // a threshold of 144 pixels
    auto* swipe = engine.CreateObject("Swipe")->AddComponent<presentation::CamSwipe>();
    RunFrames(engine, 1);
    struct Case {
        glm::vec2 from, to;
        const char* logged;  // "" for none
    };
    // Y grows upwards, so 200 to 400 is up. The second swipe ends 200 pixels left of its own start
    // but only 40 below the first one's, so a start kept from the first would miss it. The
    // diagonal moves 100 each way, about 141 pixels in a straight line and just under the
    // threshold, though the two parts summed would pass it.
    const Case cases[] = {{{600, 300}, {800, 340}, "Right Swipe"}, {{800, 300}, {600, 260}, "Left Swipe"},
                          {{600, 200}, {620, 400}, "Up Swipe"},    {{600, 400}, {590, 200}, "Down Swipe"},
                          {{600, 300}, {700, 400}, ""},            {{100, 100}, {1000, 100}, "Right Swipe"}};
    for (const Case& c : cases) {
        // One component serves all the cases, so without this the diagonal would still show the
        // direction of the swipe before it.
        swipe->lastSwipe.clear();
        engine::Input& input = engine::Input::Get();
        input.QueueTouch(0, engine::TouchPhase::Began, c.from);
        RunFrames(engine, 1);
        // This move has not left the start yet; the whole distance comes in the next one. A frame
        // runs after each phase, so the phases arrive one by one.
        input.QueueTouch(0, engine::TouchPhase::Moved, c.from);
        RunFrames(engine, 1);
        input.QueueTouch(0, engine::TouchPhase::Moved, c.to);
        RunFrames(engine, 1);
        input.QueueTouch(0, engine::TouchPhase::Ended, c.to);
        RunFrames(engine, 1);
        // The direction is read only after the finger has lifted, so it has to outlast the end of
        // the touch.
        EXPECT_EQ(swipe->lastSwipe, c.logged) << "to " << c.to.x << ", " << c.to.y;
    }
}

// The link buttons show while any of the toggle's panels shows, through its watchers.
TEST(LinkButtonsToggleTest, TheButtonsFollowTheMenusPanels) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* levels = engine.CreateObject("Levels");
    engine::SceneObject* settings = engine.CreateObject("Settings");
    settings->SetActive(false);
    engine::SceneObject* site = engine.CreateObject("BtnSite");
    engine::SceneObject* policy = engine.CreateObject("BtnPolicy");
    engine::SceneObject* more = engine.CreateObject("BtnMore");
    // One button starts hidden and the others shown, so the first step also checks that a
    // mismatched button is brought into line before any panel changes.
    site->SetActive(false);
    auto* toggle = engine.CreateObject("Links")->AddComponent<presentation::LinkButtonsToggle>();
    toggle->menu = {engine::Ref<engine::SceneObject>(levels), engine::Ref<engine::SceneObject>(settings)};
    toggle->btn1.Reset(site);
    toggle->btn2.Reset(policy);
    toggle->btnN = {engine::Ref<engine::SceneObject>(more)};
    auto* urls = engine.CreateObject("Urls")->AddComponent<presentation::ShowHideUrls>();
    engine::SceneObject* a = engine.CreateObject("UrlA");
    engine::SceneObject* b = engine.CreateObject("UrlB");
    // Both components watch the same two panels but drive separate buttons, so each has to react
    // by itself.
    urls->menu = toggle->menu;
    urls->btn1.Reset(a);
    urls->btn2.Reset(b);
    RunFrames(engine, 1);

    struct Step {
        engine::SceneObject* panel;
        bool active, buttonsShown;
    };
    // Each step builds on the panels as the last one left them. Hiding Levels while Settings is
    // open must keep the buttons, and only hiding Settings as well takes them away; showing Levels
    // again brings them back.
    const Step steps[] = {{nullptr, false, true},  {settings, true, true}, {levels, false, true},
                          {settings, false, false}, {levels, true, true}};
    for (const Step& s : steps) {
        if (s.panel != nullptr) s.panel->SetActive(s.active);
        RunFrames(engine, 1);
        const std::string what = s.panel != nullptr ? s.panel->name + (s.active ? " shown" : " hidden") : "at first";
        for (engine::SceneObject* button : {site, policy, more, a, b}) {
            EXPECT_EQ(button->ActiveSelf(), s.buttonsShown) << button->name << ", " << what;
        }
    }
}

// The list counts the renderer's main material as its first and the extra ones after it, so entry
// 0 goes to the main material and entry 1 to the first extra.
TEST(SetRenderQueueTest, TheFirstMaterialTakesTheQueueThenEachItsOwn) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("Glass");
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    renderer->material = engine::Material::Create(engine::ShaderKind::Transparent);
    // Each slot gets a material of its own; with a shared one, the last queue written would show
    // up in all of them.
    renderer->extraMaterials = {engine::Material::Create(engine::ShaderKind::Transparent),
                                engine::Material::Create(engine::ShaderKind::Transparent)};
    auto* queues = o->AddComponent<presentation::SetRenderQueue>();
    queues->queue = 5;
    queues->queues = {7, 9};
    RunFrames(engine, 1);
    // The main material ends with the list's 7 and not the single queue's 5, so the list has the
    // last word where both apply.
    EXPECT_EQ(renderer->material->renderQueue, 7);
    EXPECT_EQ(renderer->extraMaterials[0]->renderQueue, 9);
    EXPECT_EQ(renderer->extraMaterials[1]->renderQueue, 0) << "no entry for it";
}
