// Pointer events from touches: taps on buttons, the drag-and-drop sequence,
// touch buttons, the joystick and whether a finger is on a widget.
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UI.h"
#include "engine/ui/VirtualJoystick.h"

namespace ui_test {
namespace {

using engine::Input;

// A loose draggable object: follows the finger and lets hits through while dragged,
// so the panel under the finger receives the drop.
struct Tile : engine::Component, ui::BeginDragHandler, ui::DragHandler, ui::EndDragHandler {
    std::vector<std::string>* journal = nullptr;
    glm::vec3 start{0.0f};
    void OnBeginDrag(ui::PointerEvent&) override {
        journal->push_back("begin");
        start = GetTransform().Position();
        GetComponent<ui::CanvasGroup>()->blocksRaycasts = false;
    }
    void OnDrag(ui::PointerEvent& e) override {
        std::string under;
        for (const auto& h : e.hovered) under += (under.empty() ? "" : ",") + h->name;
        journal->push_back("drag " + under);
        GetTransform().SetPosition(glm::vec3(e.position, 0.0f));
    }
    void OnEndDrag(ui::PointerEvent&) override {
        journal->push_back("end");
        GetComponent<ui::CanvasGroup>()->blocksRaycasts = true;
        GetTransform().SetPosition(start);
    }
};

struct Panel : engine::Component, ui::DropHandler {
    std::vector<std::string>* journal = nullptr;
    void OnDrop(ui::PointerEvent& e) override { journal->push_back("drop " + e.dragged->name + " on " + Name()); }
};

// Reads the touch button in the frame's own calls.
struct JumpProbe : engine::Component {
    std::vector<std::string> seen;
    void OnFrame() override {
        if (Input::ButtonDown("Jump")) seen.push_back("down");
        if (Input::ButtonUp("Jump")) seen.push_back("up");
    }
};

class PointerEvents : public UiFixture {
protected:
    std::vector<std::string> journal;
    engine::SceneObject* tile = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        for (auto [name, x] : {std::pair{"PanelA", 200.0f}, std::pair{"PanelB", 800.0f}}) {
            engine::SceneObject* p = Widget(name, Root(), {x, 300}, {300, 300});
            p->AddComponent<Panel>()->journal = &journal;
            Widget(std::string(name) + "Slot", p, {150, 150}, {60, 60});  // a child hit first, the panel found above it
        }
        tile = Widget("Tile", Root(), {200, 300}, {50, 50});
        tile->AddComponent<ui::CanvasGroup>();
        tile->AddComponent<Tile>()->journal = &journal;
    }
};

TEST_F(PointerEvents, DragBeginsPastTheThresholdStepsDropsOnThePanelUnderTheFingerAndEnds) {
    struct Case {
        glm::vec2 release;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{800, 300},
         {"begin", "drag PanelASlot,PanelA,Canvas", "drag PanelBSlot,PanelB,Canvas", "drop Tile on PanelB", "end"}},
        {{640, 650}, {"begin", "drag PanelASlot,PanelA,Canvas", "drag ", "end"}},  // over no panel: no drop
    };
    for (const Case& c : cases) {
        journal.clear();
        Down({200, 300});
        Move({205, 300});  // within the drag threshold: nothing yet
        EXPECT_TRUE(journal.empty());
        Move({220, 300});
        Move(c.release);
        Up(c.release);
        EXPECT_EQ(journal, c.expected);
        // The tile went back where it started and blocks hits again.
        ui::LayOutNow();
        EXPECT_NEAR(tile->GetTransform().Position().x, 200.0f, 1e-3f);
        EXPECT_EQ(ui::RaycastAll({200, 300}).front().Object(), tile);
    }
}

TEST_F(PointerEvents, ATapPressesTheButtonUnderTheFingerTintingItWhileHeld) {
    engine::SceneObject* o = Widget("Ok", Root(), {640, 100}, {120, 40});
    auto* button = o->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    auto* image = o->GetComponent<ui::Image>();

    Down({640, 100});
    EXPECT_TRUE(ui::IsPointerOverWidget(0));
    EXPECT_EQ(image->tint, button->pressedColor);
    Up({640, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->normalColor);
    EXPECT_FALSE(ui::IsPointerOverWidget(0));  // lifted

    // Released off the button: no tap. Down and up within one frame: a tap.
    Down({640, 100});
    Move({640, 500});
    Up({640, 500});
    EXPECT_EQ(clicks, 1);
    Input::Get().QueueTouch(1, engine::TouchPhase::Began, {640, 100});
    Input::Get().QueueTouch(1, engine::TouchPhase::Ended, {640, 100});
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, 2);

    // A group that is not interactable turns the button off; a finger on empty screen is not on a widget.
    o->AddComponent<ui::CanvasGroup>()->interactable = false;
    Down({640, 100});
    Up({640, 100});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(image->tint, button->disabledColor);
    Down({1000, 650}, 3);
    EXPECT_FALSE(ui::IsPointerOverWidget(3));
    Up({1000, 650}, 3);
}

TEST_F(PointerEvents, TouchButtonHoldsItsInputButtonFromTheFrameOfThePress) {
    Widget("JumpButton", Root(), {1200, 80}, {80, 80})->AddComponent<ui::TouchButton>()->buttonName = "Jump";
    auto* probe = engine.CreateObject("Probe")->AddComponent<JumpProbe>();
    Down({1200, 80}, 2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down"}));
    EXPECT_TRUE(Input::Button("Jump"));
    Move({1210, 90}, 2);
    EXPECT_TRUE(Input::Button("Jump"));
    Up({1210, 90}, 2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(Input::Button("Jump"));
}

TEST_F(PointerEvents, JoystickSetsTheAxesFromTheFingerWithTheLengthClampedToOne) {
    engine::SceneObject* area = Widget("Joystick", Root(), {640, 360}, {200, 200});
    engine::SceneObject* knob = Widget("Knob", area, {100, 100}, {60, 60}, false);
    auto* stick = area->AddComponent<ui::VirtualJoystick>();
    stick->knob.Reset(knob->GetComponent<ui::RectTransform>());

    Down({690, 360});  // half the radius to the right, moved from the first pixel
    EXPECT_NEAR(Input::Axis("Horizontal"), 0.5f, 1e-4f);
    EXPECT_NEAR(Input::Axis("Vertical"), 0.0f, 1e-4f);
    Move({692, 360});
    EXPECT_NEAR(Input::Axis("Horizontal"), 0.52f, 1e-4f);
    Move({640 + 300, 360 + 400});  // far outside: direction kept, length 1
    EXPECT_NEAR(Input::Axis("Horizontal"), 0.6f, 1e-4f);
    EXPECT_NEAR(Input::Axis("Vertical"), 0.8f, 1e-4f);
    ui::LayOutNow();
    EXPECT_NEAR(knob->GetTransform().Position().x, 640 + 60.0f, 1e-3f);
    EXPECT_NEAR(knob->GetTransform().Position().y, 360 + 80.0f, 1e-3f);
    Up({640 + 300, 360 + 400});
    EXPECT_EQ(Input::Axis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::Axis("Vertical"), 0.0f);
    EXPECT_NEAR(knob->GetTransform().Position().x, 640.0f, 1e-3f);
}

TEST_F(PointerEvents, SliderAndScrollbarFollowTheFingerAlongTheirTracks) {
    engine::SceneObject* s = Widget("Rotation", Root(), {640, 100}, {200, 20});  // track from x 540 to 740
    auto* slider = s->AddComponent<ui::Slider>();
    slider->maxValue = 360;
    slider->wholeNumbers = true;
    engine::SceneObject* fill = Widget("Fill", s, {0, 0}, {0, 0});
    slider->fillRect.Reset(fill->GetComponent<ui::RectTransform>());
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

    Down({590, 100});  // a quarter along, from the first touch
    EXPECT_EQ(slider->value, 90.0f);
    Move({800, 100});  // past the end
    EXPECT_EQ(slider->value, 360.0f);
    Up({800, 100});
    EXPECT_EQ(changes, (std::vector<float>{90.0f, 360.0f}));
    EXPECT_EQ(fill->GetComponent<ui::RectTransform>()->anchorMax.x, 1.0f);

    engine::SceneObject* b = Widget("Scroll", Root(), {100, 360}, {20, 200});  // track from y 260 to 460
    auto* bar = b->AddComponent<ui::Scrollbar>();
    bar->size = 0.2f;
    bar->handleRect.Reset(Widget("Handle", b, {0, 0}, {0, 0})->GetComponent<ui::RectTransform>());
    Down({100, 400});  // off the handle: its centre comes to the finger, 70% up the track
    Up({100, 400});
    EXPECT_NEAR(bar->value, 0.75f, 1e-4f);
    Down({100, 410});  // on the handle, above its centre: the grip is kept while dragging
    EXPECT_NEAR(bar->value, 0.75f, 1e-4f);
    Move({100, 370});
    EXPECT_NEAR(bar->value, 0.5f, 1e-4f);
    Up({100, 370});
    ui::LayOutNow();
    const auto handle = bar->handleRect->GetWorldCorners();
    EXPECT_NEAR(handle[0].y, 260 + 0.5f * 0.8f * 200, 1e-3f);
    EXPECT_NEAR(handle[1].y - handle[0].y, 40.0f, 1e-3f);
}

}  // namespace
}  // namespace ui_test
