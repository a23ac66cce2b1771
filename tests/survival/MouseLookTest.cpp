// Turning the view by dragging a finger, or on a desktop by moving the held pointer.
#include "engine/core/SceneFile.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "support/TestComponents.h"
#include "survival/MouseLook.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

class MouseLookTest : public ::testing::Test {
protected:
    engine::Engine e;
    engine::Transform* body = nullptr;
    engine::Transform* camera = nullptr;
    survival::MouseLook* look = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(1000, 800);
        body = &e.CreateObject("Body")->GetTransform();
        camera = &e.CreateObject("Camera")->GetTransform();
        camera->SetParent(body, false);
        look = body->GetSceneObject().AddComponent<survival::MouseLook>();
        look->trX = body;
        look->trY = camera;
        look->SetOn(true);
        e.Frame(0.02);
    }
    void TearDown() override { engine::Screen::SetSize(0, 0); }

    void Touch(int finger, engine::TouchPhase phase, glm::vec2 at) {
        engine::Input::Get().QueueTouch(finger, phase, at);
        e.Frame(0.02);
    }
    // A whole drag from `from` to `to` with finger 0, then the lift.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Touch(0, engine::TouchPhase::Began, from);
        Touch(0, engine::TouchPhase::Moved, to);
        Touch(0, engine::TouchPhase::Ended, to);
        e.Frame(0.02);
    }
};

TEST_F(MouseLookTest, DragsTurnAndTiltFromTheTouchDownPose) {
    struct Case {
        float startYaw, startPitch;
        glm::vec2 from, to;
        float yaw, pitch;
    } cases[] = {
        {90, 0, {100, 400}, {600, 400}, 97.5f, 0},    // half the width to the right
        {0, 50, {500, 0}, {500, 800}, 0, 35},         // the whole height upward tilts up
        {0, 50, {500, 800}, {500, 0}, 0, 60},         // the whole height downward, clamped
        {0, 350, {500, 400}, {500, 400}, 0, -10},     // 350 is taken as -10
    };
    for (const auto& c : cases) {
        body->SetEuler({0, c.startYaw, 0});
        camera->SetLocalEuler({c.startPitch, 0, 0});
        Drag(c.from, c.to);
        EXPECT_NEAR(body->Euler().y, c.yaw, 1e-3f);
        float pitch = camera->LocalEuler().x;
        if (pitch > 180) pitch -= 360;
        EXPECT_NEAR(pitch, c.pitch, 1e-3f);
    }
}

TEST_F(MouseLookTest, FollowsOneFingerUntilItIsGoneAndNothingWhileOff) {
    body->SetEuler({0, 0, 0});
    Touch(0, engine::TouchPhase::Began, {500, 400});
    Touch(1, engine::TouchPhase::Began, {100, 100});  // a second finger is ignored
    Touch(1, engine::TouchPhase::Moved, {900, 100});
    EXPECT_EQ(look->fingerID, 0);
    EXPECT_NEAR(body->Euler().y, 0.0f, 1e-3f);
    Touch(0, engine::TouchPhase::Ended, {500, 400});
    EXPECT_TRUE(look->onMouse);  // released only once the finger is no longer listed
    e.Frame(0.02);
    EXPECT_FALSE(look->onMouse);

    look->SetOn(false);
    Drag({0, 400}, {1000, 400});
    EXPECT_NEAR(body->Euler().y, 0.0f, 1e-3f);
    EXPECT_FALSE(look->onMouse);
}

TEST_F(MouseLookTest, AFingerThatLandsOnAWidgetDoesNotTurnTheView) {
    // A joystick-sized panel in the lower-left corner of the screen.
    e.Instantiate(engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Canvas",
      "components": [{"class": "Canvas", "scaleMode": "ConstantPixelSize"}],
      "children": [{"name": "Joystick", "components": [
        {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [0, 0], "sizeDelta": [200, 200]},
        {"class": "Image", "color": [1, 1, 1, 0.5]}]}]})")));
    e.Frame(0.02);
    body->SetEuler({0, 0, 0});
    Drag({100, 100}, {600, 100});  // starts on the panel
    EXPECT_NEAR(body->Euler().y, 0.0f, 1e-3f);
    Drag({500, 400}, {1000, 400});  // starts on open screen
    EXPECT_NEAR(body->Euler().y, 7.5f, 1e-3f);
}

TEST_F(MouseLookTest, TheHeldPointerTurnsTheViewWithNoButtonAndIsLetGoWhileTheLookIsOff) {
    EXPECT_TRUE(engine::PointerLock::Wanted()) << "held while the look is on";
    struct Case {
        float startPitch;
        glm::vec2 motion;  // window points, y upward
        float yawChange, pitch;
    } cases[] = {
        {0, {100, 0}, 15, 0},      // to the right turns right
        {0, {-40, 0}, -6, 0},
        {10, {0, 100}, 0, -5},     // upward looks up
        {50, {0, -200}, 0, 60},    // downward, clamped
        {350, {0, 0}, 0, -10},     // no motion leaves the pose alone
    };
    for (const auto& c : cases) {
        body->SetEuler({0, 90, 0});
        camera->SetLocalEuler({c.startPitch, 0, 0});
        engine::PointerLock::QueueMotion(c.motion * 0.5f);  // two events before one frame add up
        engine::PointerLock::QueueMotion(c.motion * 0.5f);
        e.Frame(0.02);
        EXPECT_NEAR(body->Euler().y, 90 + c.yawChange, 1e-3f);
        float pitch = camera->LocalEuler().x;
        if (pitch > 180) pitch -= 360;
        EXPECT_NEAR(pitch, c.pitch, 1e-3f);
        e.Frame(0.02);  // the motion was that frame's only
        EXPECT_NEAR(body->Euler().y, 90 + c.yawChange, 1e-3f);
    }

    look->SetOn(false);
    EXPECT_FALSE(engine::PointerLock::Wanted()) << "let go: a panel needs the pointer";
    body->SetEuler({0, 0, 0});
    engine::PointerLock::QueueMotion({300, 0});
    e.Frame(0.02);
    EXPECT_NEAR(body->Euler().y, 0.0f, 1e-3f);
}

}  // namespace
