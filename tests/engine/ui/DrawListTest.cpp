// What the widgets put in the draw list: fill amounts, sprite coordinates,
// group alpha, hierarchy order and text glyphs from the font atlas.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

#include <memory>

namespace ui_test {
namespace {

using DrawList = UiFixture;

struct Bounds {
    // The corners start inside out, so the first point sets both. With nothing drawn, lo stays
    // above hi.
    glm::vec2 lo{1e9f}, hi{-1e9f};
    float area = 0.0f;
};

// Bounds and covered area of the triangles of commands [first, last).
Bounds Measure(const engine::UiDrawList& l, size_t first = 0, size_t last = SIZE_MAX) {
    Bounds b;
    for (size_t c = first; c < std::min(last, l.commands.size()); ++c) {
        const auto& cmd = l.commands[c];
        for (uint32_t i = cmd.firstIndex; i < cmd.firstIndex + cmd.indexCount; i += 3) {
            const glm::vec2 p0 = l.vertices[l.indices[i]].position;
            const glm::vec2 p1 = l.vertices[l.indices[i + 1]].position;
            const glm::vec2 p2 = l.vertices[l.indices[i + 2]].position;
            for (glm::vec2 p : {p0, p1, p2}) {
                b.lo = glm::min(b.lo, p);
                b.hi = glm::max(b.hi, p);
            }
            const glm::vec2 a = p1 - p0, d = p2 - p0;
            // Half the cross product of two edges, made positive so that winding does not matter.
            // A 50 by 100 rectangle gives 2500 twice, 5000 in all; overlapping triangles would be
            // counted twice.
            b.area += std::abs(a.x * d.y - a.y * d.x) * 0.5f;
        }
    }
    return b;
}

TEST_F(DrawList, FillAmountShapesTheImageGeometry) {
    struct Case {
        const char* what;
        ui::FillMethod method;
        int origin;
        float amount;
        glm::vec2 lo, hi;  // bounds of the drawn part; the image covers (100,100)-(300,200)
        float area;
    };
    using F = ui::FillMethod;
    // y points up, so the top half is y 150 to 200. Clockwise from the bottom, a radial fill
    // passes through the left side first: half of it covers x 100 to 200. At three quarters the
    // bounds are those of the full image, and only the area, 0.75 * 20000 = 15000, tells them
    // apart.
    const Case cases[] = {
        {"a quarter from the left", F::Horizontal, 0, 0.25f, {100, 100}, {150, 200}, 5000},
        {"a quarter from the right", F::Horizontal, 1, 0.25f, {250, 100}, {300, 200}, 5000},
        {"half from the top", F::Vertical, 1, 0.5f, {100, 150}, {300, 200}, 10000},
        {"full", F::Vertical, 0, 1.0f, {100, 100}, {300, 200}, 20000},
        {"radial half from the bottom, clockwise", F::Radial360, 0, 0.5f, {100, 100}, {200, 200}, 10000},
        {"radial quarter from the top", F::Radial360, 2, 0.25f, {200, 150}, {300, 200}, 5000},
        {"radial three quarters", F::Radial360, 0, 0.75f, {100, 100}, {300, 200}, 15000},
    };
    // The position is the centre: 200 plus or minus 100 and 150 plus or minus 50 give the bounds
    // in the table.
    auto* image = Widget("Bar", Root(), {200, 150}, {200, 100})->GetComponent<ui::Image>();
    image->type = ui::ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        // The draw list is rebuilt by a frame, so changes to the image show only after one.
        engine.Frame(1.0 / 60.0);
        const Bounds b = Measure(engine::CurrentUiDrawList());
        EXPECT_NEAR(b.lo.x, c.lo.x, 1e-2f) << c.what;
        EXPECT_NEAR(b.lo.y, c.lo.y, 1e-2f) << c.what;
        EXPECT_NEAR(b.hi.x, c.hi.x, 1e-2f) << c.what;
        EXPECT_NEAR(b.hi.y, c.hi.y, 1e-2f) << c.what;
        EXPECT_NEAR(b.area, c.area, 1.0f) << c.what;
    }
    image->fillAmount = 0.0f;
    engine.Frame(1.0 / 60.0);
    // An empty fill must add no geometry at all, not triangles of zero area.
    EXPECT_TRUE(engine::CurrentUiDrawList().indices.empty());
}

TEST_F(DrawList, SpritesGroupsAndHierarchyOrderReachTheVertices) {
    auto pixels = std::make_shared<engine::Image>();
    pixels->width = pixels->height = 2;
    pixels->rgba.assign(16, 255);
    engine::SceneObject* back = Widget("Back", Root(), {640, 360}, {400, 400});
    back->GetComponent<ui::Image>()->color = {1, 0, 0, 1};
    engine::SceneObject* icon = Widget("Icon", Root(), {640, 360}, {100, 100});
    auto* img = icon->GetComponent<ui::Image>();
    img->sprite = engine::Sprite::FromImage(pixels, "test");
    // These are corners, not a corner and a size: u runs from 0.5 to 1. With half of it filled the
    // largest u is 0.5 + 0.5 * 0.5 = 0.75; ignoring the rectangle would give 0.5.
    img->sprite.uvRect = {0.5f, 0.0f, 1.0f, 0.5f};
    img->type = ui::ImageType::Filled;
    img->fillAmount = 0.5f;
    icon->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;
    engine.Frame(1.0 / 60.0);

    const engine::UiDrawList& l = engine::CurrentUiDrawList();
    // The two images use different textures, so they cannot share a command.
    ASSERT_EQ(l.commands.size(), 2u);
    EXPECT_EQ(l.commands[0].texture, nullptr);  // the plain red panel first: it comes first among siblings
    EXPECT_EQ(l.commands[1].texture, pixels.get());
    const engine::UiVertex& v = l.vertices[l.indices[l.commands[1].firstIndex + 1]];
    // The group's alpha of 0.5 has to arrive in the vertex colour, as the image's own colour was
    // not changed.
    EXPECT_FLOAT_EQ(v.color.a, 0.5f);
    float uMax = 0.0f;
    for (uint32_t i = 0; i < l.commands[1].indexCount; ++i) {
        uMax = std::max(uMax, l.vertices[l.indices[l.commands[1].firstIndex + i]].uv.x);
    }
    EXPECT_FLOAT_EQ(uMax, 0.75f);  // half of the sprite's own rectangle

    // First among its siblings, the icon is now drawn before the panel, and so beneath it.
    icon->GetTransform().SetSiblingIndex(0);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::CurrentUiDrawList().commands[0].texture, pixels.get());
}

TEST_F(DrawList, TextDrawsAGlyphQuadPerVisibleCharacterFromTheAtlas) {
    engine::SceneObject* o = Widget("Label", Root(), {640, 360}, {300, 100}, false);
    auto* text = o->AddComponent<ui::Text>();
    // The é takes two bytes in UTF-8, so going byte by byte would give nine glyphs instead of
    // eight.
    text->text = "160/375 é";
    text->fontSize = 20;
    text->alignment = ui::TextAlignment::MiddleCenter;
    engine.Frame(1.0 / 60.0);
    const engine::UiDrawList& l = engine::CurrentUiDrawList();
    ASSERT_EQ(l.commands.size(), 1u);
    ASSERT_NE(l.commands[0].texture, nullptr) << "DejaVu Sans missing (fonts-dejavu-core)";
    EXPECT_EQ(l.commands[0].indexCount, 8u * 6u);  // eight glyphs; the space draws nothing
    EXPECT_GT(l.commands[0].textureVersion, 0u);
    const Bounds b = Measure(l);
    // The bounds are those of the glyph quads, not of the line, so their centre may be a little
    // off, and more so vertically.
    EXPECT_NEAR((b.lo.x + b.hi.x) * 0.5f, 640.0f, 3.0f);  // centred in the rectangle
    EXPECT_NEAR((b.lo.y + b.hi.y) * 0.5f, 360.0f, 6.0f);
    EXPECT_LT(b.hi.y - b.lo.y, 30.0f);

    // Too wide for one line: wrapped at a space into two lines.
    o->GetComponent<ui::RectTransform>()->sizeDelta = {90, 100};
    engine.Frame(1.0 / 60.0);
    const Bounds wrapped = Measure(engine::CurrentUiDrawList());
    // One line at font size 20 stayed under 30 units in height above, so anything taller means a
    // second line.
    EXPECT_LE(wrapped.hi.x - wrapped.lo.x, 90.0f);
    EXPECT_GT(wrapped.hi.y - wrapped.lo.y, 30.0f);
}

}  // namespace
}  // namespace ui_test
