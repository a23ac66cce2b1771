/*
 * Each test gets its own engine with a canvas, and drives the UI by placing widgets on it and
 * queueing touches. A touch helper queues one event and then runs a frame, so the handlers have
 * run by the time it returns. Screen size is shared beyond the fixture, so it is set before the
 * canvas is made and reset after each test. Fixtures that override SetUp must call this one first,
 * since Root() needs the canvas.
 */
#pragma once
// A 1280×720 screen with one canvas at one pixel per unit, and helpers to
// place widgets and move fingers.

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace ui_test {

namespace ui = engine::ui;

class UiFixture : public ::testing::Test {
protected:
    testing_support::QuietLog log;
    engine::Engine engine;
    ui::Canvas* canvas = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1280, 720);
        engine::SceneObject* root = engine.CreateObject("Canvas");
        canvas = root->AddComponent<ui::Canvas>();
        canvas->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
    }
    void TearDown() override { engine::Screen::SetSize(0, 0); }

    engine::SceneObject* Root() { return &canvas->GetSceneObject(); }

    // A widget of `size` whose centre is `pos` pixels from its parent's bottom-left corner.
    engine::SceneObject* Widget(const std::string& name, engine::SceneObject* parent, glm::vec2 pos, glm::vec2 size,
                                bool withImage = true) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetParent(&parent->GetTransform(), false);
        auto& rt = ui::RectTransform::Require(*o);
        // With both anchors on the parent's bottom-left corner nothing stretches, so sizeDelta is
        // the whole size and anchoredPosition the offset from that corner.
        rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
        rt.sizeDelta = size;
        rt.anchoredPosition = pos;
        if (withImage) o->AddComponent<ui::Image>();
        return o;
    }

    // With zero frames the event would only be queued. To put a press and a release in one frame,
    // queue both directly and run the frame once.
    void Touch(int finger, engine::TouchPhase phase, glm::vec2 at, int frames = 1) {
        engine::Input::Get().QueueTouch(finger, phase, at);
        for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
    }
    void Down(glm::vec2 at, int finger = 0) { Touch(finger, engine::TouchPhase::Began, at); }
    void Move(glm::vec2 at, int finger = 0) { Touch(finger, engine::TouchPhase::Moved, at); }
    void Up(glm::vec2 at, int finger = 0) { Touch(finger, engine::TouchPhase::Ended, at); }
};

}  // namespace ui_test
