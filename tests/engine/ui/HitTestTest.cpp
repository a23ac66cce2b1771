// Rectangles from anchors, pivot and size, and which widget a point hits.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UI.h"

namespace ui_test {
namespace {

using HitTest = UiFixture;

TEST_F(HitTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        glm::vec2 bottomLeft, topRight;  // in pixels, inside a 400×200 panel at (100, 100)
    };
    // The panel spans (100, 100) to (500, 300). For the top-right case the anchor is (500, 300),
    // the pivot lands 10 in from it at (490, 290), and the size reaches back to (440, 260). With
    // stretched anchors sizeDelta is added to the anchored span: 400 - 20 = 380 wide and 200 - 40
    // = 160 high, centred on (300, 200).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {280, 190}, {320, 210}},
        {"pivot at its corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 5}, {40, 20}, {310, 205}, {350, 225}},
        {"top-right anchored", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 30}, {440, 260}, {490, 290}},
        {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120}, {490, 280}},
        {"stretched across the lower half", {0, 0}, {1, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0}, {100, 100}, {500, 200}},
    };
    engine::SceneObject* panel = Widget("Panel", Root(), {300, 200}, {400, 200});
    for (const Case& c : cases) {
        engine::SceneObject* o = Widget(c.what, panel, {0, 0}, {0, 0});
        auto* rt = o->GetComponent<ui::RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        // No frame runs between setting the fields and this read, so the corners must follow the
        // fields at once. Index 0 is the bottom left and index 2 the top right.
        const auto corners = rt->GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.bottomLeft.x, 1e-3f) << c.what;
        EXPECT_NEAR(corners[0].y, c.bottomLeft.y, 1e-3f) << c.what;
        EXPECT_NEAR(corners[2].x, c.topRight.x, 1e-3f) << c.what;
        EXPECT_NEAR(corners[2].y, c.topRight.y, 1e-3f) << c.what;
        EXPECT_TRUE(rt->ContainsScreenPoint((c.bottomLeft + c.topRight) * 0.5f)) << c.what;
        EXPECT_FALSE(rt->ContainsScreenPoint(c.topRight + glm::vec2(1.0f))) << c.what;
    }
}

TEST_F(HitTest, ReferenceResolutionScalesTheCanvasToTheScreen) {
    canvas->scaleMode = ui::CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    // Twice the reference in both directions, so the factor is 2 whether width or height decides.
    // The widget covers 0 to 200 by 0 to 100 in canvas units, hence 400 by 200 pixels.
    engine::Screen::SetSize(2560, 1440);
    auto* rt = Widget("Corner", Root(), {100, 50}, {200, 100})->GetComponent<ui::RectTransform>();
    const auto corners = rt->GetWorldCorners();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, 400.0f, 1e-3f);
    EXPECT_NEAR(corners[2].y, 200.0f, 1e-3f);
    // Moving the widget through its Transform (drag and drop) is taken back into anchoredPosition.
    rt->GetTransform().SetPosition({1000, 600, 0});
    // The layout pass takes the moved position back: pixels (1000, 600) divided by the factor 2
    // give (500, 300), measured from the bottom-left anchor.
    ui::LayOutNow();
    EXPECT_NEAR(rt->anchoredPosition.x, 500.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.y, 300.0f, 1e-3f);
}

TEST_F(HitTest, TopmostWinsAndAGroupThatDoesNotBlockLetsHitsThrough) {
    engine::SceneObject* back = Widget("Back", Root(), {640, 360}, {400, 400});
    engine::SceneObject* front = Widget("Front", Root(), {640, 360}, {100, 100});
    engine::SceneObject* label = Widget("Label", front, {50, 50}, {20, 20});

    auto names = [](const std::vector<ui::RaycastResult>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.Object()->name);
        return out;
    };
    // Hits come topmost first, a child ahead of its parent. Label sits at (50, 50) inside Front,
    // whose corner is at (590, 310), so all three are centred on (640, 360); x 560 is left of
    // Front but still within Back.
    EXPECT_EQ(names(ui::RaycastAll({640, 360})), (std::vector<std::string>{"Label", "Front", "Back"}));
    EXPECT_EQ(names(ui::RaycastAll({560, 360})), (std::vector<std::string>{"Back"}));

    // Sibling order is drawing order: moving Back last puts it on top.
    back->GetTransform().SetAsLastSibling();
    EXPECT_EQ(names(ui::RaycastAll({640, 360})).front(), "Back");
    // Puts Back underneath again, which the later checks for Front rely on.
    back->GetTransform().SetSiblingIndex(0);

    auto* group = front->AddComponent<ui::CanvasGroup>();
    // The group covers its children too, so Label drops out of the hits along with Front.
    group->blocksRaycasts = false;
    EXPECT_EQ(names(ui::RaycastAll({640, 360})), (std::vector<std::string>{"Back"}));
    group->blocksRaycasts = true;

    // Stays off for the rest of the test, which is why the last check finds Front on top and not
    // Label.
    label->GetComponent<ui::Image>()->raycastTarget = false;
    front->SetActive(false);
    EXPECT_EQ(names(ui::RaycastAll({640, 360})), (std::vector<std::string>{"Back"}));
    front->SetActive(true);
    // A second canvas with a higher sort order is on top of the first.
    engine::SceneObject* overlay = engine.CreateObject("Overlay");
    auto* top = overlay->AddComponent<ui::Canvas>();
    top->scaleMode = ui::CanvasScaleMode::ConstantPixelSize;
    top->sortOrder = 5;
    Widget("Popup", overlay, {640, 360}, {10, 10});
    EXPECT_EQ(names(ui::RaycastAll({640, 360})).front(), "Popup");
    // Disabling the canvas component alone takes Popup out of the hits; its object stays active.
    top->SetEnabled(false);
    EXPECT_EQ(names(ui::RaycastAll({640, 360})).front(), "Front");
}

}  // namespace
}  // namespace ui_test
