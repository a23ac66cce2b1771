// Drawing offscreen and reading the pixels back: a small lit scene, the UI
// draw list, the far clip, and the camera's projection.
#include "engine/core/Engine.h"
#include "engine/platform/GlSurface.h"
#include "engine/platform/SdlFrontEnd.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TerrainRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "support/TestComponents.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdio>
#include <set>

using engine::Camera;
using engine::Engine;
using engine::GlSurface;
using engine::SdlFrontEnd;

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

struct Rgb {
    int r, g, b;
};

class Frame {
public:
    explicit Frame(std::vector<std::uint8_t> rgba) : rgba_(std::move(rgba)) {}
    // y counts from the bottom, like the screen's pixel positions.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    }
    size_t DistinctColors() const {
        std::set<std::uint32_t> seen;
        for (size_t i = 0; i < rgba_.size(); i += 4) seen.insert(rgba_[i] << 16 | rgba_[i + 1] << 8 | rgba_[i + 2]);
        return seen.size();
    }

private:
    std::vector<std::uint8_t> rgba_;
};

// A camera at the origin looking along +Z at a red cube, lit by a sun from behind the camera.
class RenderTest : public ::testing::TestWithParam<GlSurface::Kind> {
protected:
    testing_support::QuietLog log;
    Engine engine;
    std::unique_ptr<SdlFrontEnd> front;
    Camera* camera = nullptr;
    engine::SceneObject* cube = nullptr;

    void SetUp() override {
        engine::SurfaceOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.offscreen = true;
        front = SdlFrontEnd::Create(options, GetParam());
        ASSERT_NE(front, nullptr) << "no offscreen GL surface";
        EXPECT_EQ(front->Surface().IsGles(), GetParam() != GlSurface::Kind::DesktopGlWindow);

        camera = engine.CreateObject("Camera")->AddComponent<Camera>();
        camera->clearMode = engine::CameraClear::Color;
        camera->backgroundColor = glm::vec4(0, 0, 1, 1);
        camera->farClip = 100.0f;
        engine::SceneObject* sun = engine.CreateObject("Sun");
        sun->GetTransform().SetEuler(glm::vec3(30, 0, 0));
        sun->AddComponent<engine::Light>();
        engine::RenderSettings& settings = engine::RenderSettings::Active();
        settings.ambientColor = glm::vec4(0.2f);

        cube = engine.CreateObject("Cube");
        cube->GetTransform().localPosition = glm::vec3(0, 0, 10);
        cube->GetTransform().localScale = glm::vec3(4.0f);
        auto* r = cube->AddComponent<engine::MeshRenderer>();
        r->mesh = "cube";
        r->GetMaterial().SetColor("_Color", glm::vec4(1, 0, 0, 1));
    }

    void TearDown() override { engine::CurrentUiDrawList().Clear(); }

    Frame Draw() {
        engine.Frame(1.0 / 60.0);  // the front end draws in the engine's frame
        return Frame(front->Target().ReadPixels());
    }

    // No sun and no ambient light; the cube and another white one side by side, at x -3.5 and 3.5.
    void TwoWhiteCubesInTheDark() {
    engine.Find("Sun")->SetActive(false);
    engine::RenderSettings::Active().ambientColor = glm::vec4(0.0f);
    cube->GetTransform().localPosition = glm::vec3(-3.5f, 0, 10);
    cube->GetTransform().localScale = glm::vec3(2.0f);
    cube->GetComponent<engine::MeshRenderer>()->GetMaterial().SetColor("_Color", glm::vec4(1));
    engine::SceneObject* other = engine.CreateObject("Other");
    other->GetTransform().localPosition = glm::vec3(3.5f, 0, 10);
    other->GetTransform().localScale = glm::vec3(2.0f);
    other->AddComponent<engine::MeshRenderer>()->mesh = "cube";
    }
};

TEST_P(RenderTest, SmallSceneIsLitAndNotBlank) {
    const Frame f = Draw();
    const Rgb centre = f.At(kWidth / 2, kHeight / 2), corner = f.At(2, 2);
    // The sun faces the cube: a clearly red, clearly lit face in the middle, the background around it.
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_GE(f.DistinctColors(), 2u);
    EXPECT_EQ(front->GetRenderer().Stats().objectsDrawn, 1);

    // Switching the renderer off, or its object, removes the cube.
    cube->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    EXPECT_EQ(Draw().At(kWidth / 2, kHeight / 2).b, 255);
    cube->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
    cube->SetActive(false);
    EXPECT_EQ(Draw().At(kWidth / 2, kHeight / 2).b, 255);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_P(RenderTest, SkyClearFillsTheBackgroundWithTheGradient) {
    camera->clearMode = engine::CameraClear::Sky;
    engine::RenderSettings& s = engine::RenderSettings::Active();
    s.skyTopColor = glm::vec4(0, 0, 1, 1);
    s.skyHorizonColor = glm::vec4(0, 1, 0, 1);
    s.skyGroundColor = glm::vec4(1, 1, 0, 1);
    cube->SetActive(false);
    const Frame f = Draw();
    const Rgb top = f.At(kWidth / 2, kHeight - 1), middle = f.At(kWidth / 2, kHeight / 2), bottom = f.At(kWidth / 2, 0);
    EXPECT_GT(top.b, top.g);           // looking up: toward the top colour
    EXPECT_GT(middle.g, 200);          // the horizon
    EXPECT_GT(bottom.r, bottom.b + 50);  // below the horizon: the ground colour
}

TEST_P(RenderTest, ASkyDomeTakesTheGradientsPlaceBehindEverythingAndFollowsTheCamera) {
    camera->clearMode = engine::CameraClear::Sky;
    engine::RenderSettings::Active().skyTopColor = glm::vec4(1, 0, 0, 1);  // the gradient would be red overhead
    // Far from the camera, which it is drawn about all the same.
    engine::SceneObject* dome = engine.CreateObject("Dome");
    dome->GetTransform().localPosition = glm::vec3(500, 0, 0);
    dome->GetTransform().localScale = glm::vec3(900.0f);
    auto* air = dome->AddComponent<engine::MeshRenderer>();
    air->mesh = "sphere";
    air->material = engine::Material::Create(engine::ShaderKind::Atmosphere);
    air->material->SetFloat("_DayBrightness", 10.0f);
    // A yellow sun 16.7 degrees above the view's centre: it faces the dome's centre.
    engine::SceneObject* sun = engine.CreateObject("Disc");
    sun->GetTransform().localScale = glm::vec3(0.05f);
    sun->GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(glm::vec3(0, -0.3f, -1)), glm::vec3(0, 1, 0)));
    auto* disc = sun->AddComponent<engine::MeshRenderer>();
    disc->mesh = "quad";
    disc->material = engine::Material::Create(engine::ShaderKind::SkyBody);
    disc->material->SetColor("_Color", glm::vec4(1, 1, 0, 1));

    const Frame f = Draw();
    const Rgb centre = f.At(kWidth / 2, kHeight / 2), top = f.At(kWidth / 4, kHeight - 1);
    const int sunRow = kHeight / 2 + static_cast<int>(0.52f * kHeight / 2);
    const Rgb atSun = f.At(kWidth / 2, sunRow), beside = f.At(kWidth / 8, sunRow);
    EXPECT_GT(centre.r, 150);  // the cube stands in front of the sky
    EXPECT_LT(centre.b, 40);
    EXPECT_GT(top.b, top.r + 40);  // scattered blue overhead, not the gradient
    EXPECT_GT(atSun.r, beside.r + 60);  // the disc adds its yellow
    EXPECT_GT(atSun.g, beside.g + 30);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_P(RenderTest, UiQuadLandsWhereItsRectangleSays) {
    engine::UiDrawList& list = engine::CurrentUiDrawList();
    list.Clear();
    auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 color, const engine::Image* tex, glm::ivec4 clip) {
        const auto base = static_cast<std::uint32_t>(list.vertices.size());
        const auto first = static_cast<std::uint32_t>(list.indices.size());
        list.vertices.push_back({{lo.x, lo.y}, {0, 0}, color});
        list.vertices.push_back({{hi.x, lo.y}, {1, 0}, color});
        list.vertices.push_back({{hi.x, hi.y}, {1, 1}, color});
        list.vertices.push_back({{lo.x, hi.y}, {0, 1}, color});
        list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        list.commands.push_back({tex, 1, first, 6, clip});
    };
    // A green rectangle from (20, 10) to (60, 40).
    quad({20, 10}, {60, 40}, {0, 1, 0, 1}, nullptr, {0, 0, 0, 0});
    // A white square clipped to its left half.
    quad({100, 60}, {140, 100}, {1, 1, 1, 1}, nullptr, {100, 60, 20, 40});
    // A 2 × 2 image: top row red, green; bottom row blue, white. uv (0, 0) is its bottom-left.
    engine::Image image;
    image.width = image.height = 2;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    quad({70, 60}, {90, 80}, {1, 1, 1, 1}, &image, {0, 0, 0, 0});
    const Frame f = Draw();

    auto green = [](Rgb c) { return c.g > 200 && c.r < 60; };
    EXPECT_TRUE(green(f.At(21, 11)));
    EXPECT_TRUE(green(f.At(59, 39)));
    EXPECT_TRUE(green(f.At(40, 25)));
    EXPECT_FALSE(green(f.At(19, 25)));
    EXPECT_FALSE(green(f.At(61, 25)));
    EXPECT_FALSE(green(f.At(40, 9)));
    EXPECT_FALSE(green(f.At(40, 41)));

    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    EXPECT_TRUE(white(f.At(110, 80)));
    EXPECT_FALSE(white(f.At(130, 80)));

    const Rgb bottomLeft = f.At(72, 62), topLeft = f.At(72, 78), topRight = f.At(88, 78);
    EXPECT_GT(bottomLeft.b, 150) << "bottom-left of the image is blue";
    EXPECT_GT(topLeft.r, 150) << "top-left of the image is red";
    EXPECT_GT(topRight.g, 150) << "top-right of the image is green";
}

TEST_P(RenderTest, ObjectsBeyondTheFarClipAreNotDrawn) {
    struct Case {
        float farClip;
        bool drawn;
    };
    // The cube's near face is at z = 8; its far face at 12.
    for (const Case c : {Case{6.0f, false}, Case{20.0f, true}}) {
        camera->farClip = c.farClip;
        const Frame f = Draw();
        EXPECT_EQ(f.At(kWidth / 2, kHeight / 2).r > 150, c.drawn) << "far clip " << c.farClip;
        EXPECT_EQ(front->GetRenderer().Stats().objectsDrawn, c.drawn ? 1 : 0);
        EXPECT_EQ(front->GetRenderer().Stats().objectsCulled, c.drawn ? 0 : 1);
    }
}

TEST_P(RenderTest, OnlyTheFrontOfASingleSidedQuadIsDrawn) {
    auto* r = cube->GetComponent<engine::MeshRenderer>();
    r->mesh = "quad";  // faces -Z, toward the camera
    EXPECT_GT(Draw().At(kWidth / 2, kHeight / 2).r, 150);
    cube->GetTransform().SetEuler(glm::vec3(0, 180, 0));
    EXPECT_EQ(Draw().At(kWidth / 2, kHeight / 2).b, 255);
    r->GetMaterial().SetFloat("_DoubleSided", 1);
    EXPECT_GT(Draw().At(kWidth / 2, kHeight / 2).r, 40);
}

TEST_P(RenderTest, ASeeThroughSurfaceShowsFainterBehindWhatHidesIt) {
    // A green transparent cube behind the red one, and reaching out past it on the right.
    engine::SceneObject* ghost = engine.CreateObject("Ghost");
    ghost->GetTransform().localPosition = glm::vec3(2, 0, 14);
    ghost->GetTransform().localScale = glm::vec3(8.0f, 4.0f, 1.0f);
    auto* r = ghost->AddComponent<engine::MeshRenderer>();
    r->mesh = "cube";
    r->material = engine::Material::Create(engine::ShaderKind::Transparent);
    r->material->SetColor("_Color", glm::vec4(0, 1, 0, 0.6f));
    r->material->SetColor("_EmissionColor", glm::vec4(0, 1, 0, 0));
    const int hidden = kWidth / 2, open = kWidth * 7 / 10;
    struct Case {
        float seeThrough;
        bool showsBehind;
    };
    for (const Case c : {Case{0.0f, false}, Case{0.5f, true}}) {
        r->material->SetFloat("_SeeThrough", c.seeThrough);
        const Frame f = Draw();
        const Rgb behind = f.At(hidden, kHeight / 2), beside = f.At(open, kHeight / 2);
        EXPECT_GT(behind.r, 150) << "the red cube stays in front";
        EXPECT_EQ(behind.g > 40, c.showsBehind) << "see-through " << c.seeThrough;
        EXPECT_GT(beside.g, 150) << "where nothing hides it, drawn as before";
        if (c.showsBehind) EXPECT_GT(beside.g, behind.g) << "fainter where it is hidden";
    }
}

TEST_P(RenderTest, PointLightsLightOnlyWhatTheyReach) {
    // One short-range lamp in front of one of the cubes.
    TwoWhiteCubesInTheDark();
    auto* lamp = engine.CreateObject("Lamp")->AddComponent<engine::Light>();
    lamp->type = engine::LightType::Point;
    lamp->range = 3.0f;  // reaches the near face of the cube it stands before, not that cube's middle
    lamp->intensity = 4.0f;
    struct Case {
        float x;  // the lamp's
        bool leftLit, rightLit;
    };
    for (const Case c : {Case{-3.5f, true, false}, Case{3.5f, false, true}, Case{0.0f, false, false}}) {
        lamp->GetTransform().localPosition = glm::vec3(c.x, 0, 6.5f);
        const Frame f = Draw();
        EXPECT_EQ(f.At(44, kHeight / 2).r > 60, c.leftLit) << "lamp at x " << c.x;
        EXPECT_EQ(f.At(116, kHeight / 2).r > 60, c.rightLit) << "lamp at x " << c.x;
    }
}

TEST_P(RenderTest, ASpotLightsOnlyWithinItsCone) {
    // A spot between the two cubes, a little nearer.
    TwoWhiteCubesInTheDark();
    engine::SceneObject* torch = engine.CreateObject("Flashlight");
    torch->GetTransform().localPosition = glm::vec3(0, 0, 4);
    auto* spot = torch->AddComponent<engine::Light>();
    spot->type = engine::LightType::Spot;
    spot->range = 20.0f;  // reaches both cubes: only the cone tells them apart
    spot->intensity = 3.0f;
    spot->spotAngle = 20.0f;
    struct Case {
        float yaw;  // degrees about y, 0 looking along +Z
        bool leftLit, rightLit;
    };
    // The cubes' faces are some 35 degrees either side of straight ahead.
    for (const Case c : {Case{-35.0f, true, false}, Case{35.0f, false, true}, Case{0.0f, false, false},
                         Case{180.0f, false, false}}) {
        torch->GetTransform().SetEuler(glm::vec3(0, c.yaw, 0));
        const Frame f = Draw();
        EXPECT_EQ(f.At(44, kHeight / 2).r > 60, c.leftLit) << "yaw " << c.yaw;
        EXPECT_EQ(f.At(116, kHeight / 2).r > 60, c.rightLit) << "yaw " << c.yaw;
    }
    // Widened, one spot lights both; switched off, neither.
    spot->spotAngle = 120.0f;
    torch->GetTransform().SetEuler(glm::vec3(0));
    Frame f = Draw();
    EXPECT_GT(f.At(44, kHeight / 2).r, 60);
    EXPECT_GT(f.At(116, kHeight / 2).r, 60);
    spot->SetEnabled(false);
    f = Draw();
    EXPECT_LE(f.At(44, kHeight / 2).r, 60);
    EXPECT_LE(f.At(116, kHeight / 2).r, 60);
}

TEST_P(RenderTest, OnlyCutoutMaterialsDropSeeThroughTexels) {
    // A texture that is all see-through: a cutout cube vanishes, a plain one stays solid.
    auto clear = std::make_shared<engine::Image>();
    clear->width = clear->height = 1;
    clear->rgba = {255, 255, 255, 0};
    engine::Material& m = cube->GetComponent<engine::MeshRenderer>()->GetMaterial();
    m.SetTexture("_MainTex", clear);
    for (const float cutoff : {0.0f, 0.5f}) {
        m.SetFloat("_Cutoff", cutoff);
        const Rgb centre = Draw().At(kWidth / 2, kHeight / 2);
        EXPECT_EQ(centre.b == 255, cutoff > 0.0f) << "cutoff " << cutoff;
    }
}

TEST_P(RenderTest, BelowFullScaleTheSceneIsStretchedUnderASharpUi) {
    front->SetRenderScale(0.5f);
    engine::UiDrawList& list = engine::CurrentUiDrawList();
    list.Clear();
    const glm::vec4 green(0, 1, 0, 1);
    list.vertices = {{{21, 11}, {0, 0}, green}, {{61, 11}, {1, 0}, green}, {{61, 41}, {1, 1}, green}, {{21, 41}, {0, 1}, green}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({nullptr, 1, 0, 6, {0, 0, 0, 0}});
    const Frame f = Draw();
    EXPECT_EQ(front->GetRenderer().Stats().sceneSize, glm::ivec2(kWidth / 2, kHeight / 2));
    // The frame is whole-size: the cube in the middle, the background in the corner...
    EXPECT_GT(f.At(kWidth / 2, kHeight / 2).r, 150);
    EXPECT_EQ(f.At(kWidth - 2, kHeight - 2).b, 255);
    // ... and the UI's edges fall on its own pixels, not on the scene's doubled ones.
    auto green_at = [&](int x, int y) { return f.At(x, y).g > 200; };
    EXPECT_TRUE(green_at(21, 11));
    EXPECT_FALSE(green_at(20, 25));
    EXPECT_TRUE(green_at(60, 40));
    EXPECT_FALSE(green_at(61, 25));
}

TEST_P(RenderTest, FramesQueuedForTheDriverStayBounded) {
    for (const int inFlight : {0, 1, 2}) {
        front->Pacer().SetFramesInFlight(inFlight);
        for (int i = 0; i < 5; ++i) Draw();
        EXPECT_LE(front->Pacer().Queued(), inFlight);
    }
}

TEST_P(RenderTest, TerrainPatchesOfDifferentDetailMeetWithoutCracks) {
    // Steep short bumps, seen at a slant from above: a crack between patches of two levels
    // shows the blue background through the ground.
    cube->SetActive(false);
    camera->farClip = 400.0f;
    camera->GetTransform().localPosition = glm::vec3(0, 25, -5);
    camera->GetTransform().SetEuler(glm::vec3(25, 0, 0));
    auto* terrain = engine.CreateObject("Terrain")->AddComponent<engine::TerrainRenderer>();
    terrain->GetTransform().localPosition = glm::vec3(-128, 0, 0);
    constexpr int n = 129;
    std::vector<float> heights(n * n);
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) heights[z * n + x] = 0.5f + 0.5f * std::sin(x * 0.9f) * std::cos(z * 0.7f);
    }
    ASSERT_TRUE(terrain->SetHeights(n, n, heights, glm::vec2(256, 256), 12));
    long long fullDetail = 0;
    // With 40 m the first row of patches is drawn at level 0, the second at 1, the rest at 2;
    // the ground reaches above the rows looked at.
    for (const float lod : {0.0f, 40.0f}) {
        terrain->lodDistance = lod;
        const Frame f = Draw();
        int holes = 0;
        for (int y = 0; y < kHeight * 3 / 4; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb c = f.At(x, y);
                holes += c.r == 0 && c.g == 0 && c.b == 255;
            }
        }
        EXPECT_EQ(holes, 0) << "lod distance " << lod;
        const long long triangles = front->GetRenderer().Stats().triangles;
        if (lod == 0.0f) fullDetail = triangles;
        else EXPECT_LT(triangles, fullDetail / 2) << "far patches are drawn coarser";
    }
}

TEST_P(RenderTest, ParticlesRunOnlyWhileACameraDrawsThem) {
    engine::SceneObject* o = engine.CreateObject("Sparks");
    o->layer = 5;
    auto* sparks = o->AddComponent<engine::ParticleSystem>();
    sparks->rate = 100.0f;
    sparks->lifetime = 1.0f;
    sparks->GetTransform().localPosition = glm::vec3(0, 0, 5);
    // The camera leaves the layer out: half a second passes with no work done.
    camera->cullingMask = engine::AllLayers & ~engine::MaskOf(5);
    for (int i = 0; i < 30; ++i) Draw();
    EXPECT_EQ(sparks->ParticleCount(), 0);
    EXPECT_NEAR(sparks->Unseen(), 0.5f, 0.02f);
    // In view again it first makes up the missed half second, then runs on.
    camera->cullingMask = engine::AllLayers;
    Draw();
    EXPECT_NEAR(sparks->ParticleCount(), 51, 2);
    EXPECT_EQ(sparks->Unseen(), 0.0f);
    for (int i = 0; i < 60; ++i) Draw();
    EXPECT_NEAR(sparks->ParticleCount(), 100, 3);  // a lifetime's worth, old ones gone
}

// Rain is drawn as streaks: a stretched particle's quad runs back along its
// motion, as wide as its size, and faces the eye; end-on it is a plain dot.
TEST(ParticleQuadTest, StreaksRunBackAlongTheMotionAndFaceTheEye) {
    engine::Engine engine;
    auto* rain = engine.CreateObject("Drops")->AddComponent<engine::ParticleSystem>();
    rain->size = 0.1f;
    rain->stretch = 0.05f;
    rain->speed = 10.0f;
    rain->spread = 0.0f;
    rain->wind = {2.0f, 0.0f, 0.0f};
    rain->GetTransform().SetEuler({90.0f, 0.0f, 0.0f});  // forward points down
    rain->Clear();
    rain->Emit(1);
    ASSERT_EQ(rain->ParticleCount(), 1);
    const engine::Particle drop = rain->Particles()[0];
    EXPECT_NEAR(glm::distance(drop.velocity, glm::vec3(2.0f, -10.0f, 0.0f)), 0.0f, 1e-4f) << "carried by the wind";

    const glm::vec3 right(1, 0, 0), up(0, 1, 0);
    struct Case {
        const char* seen;
        float stretch;
        glm::vec3 eye;
        float length, width;  // of the quad, along and across
    } const cases[] = {
        {"round, no stretch", 0.0f, drop.position + glm::vec3(0, 0, -5), 0.1f, 0.1f},
        {"from the side", 0.05f, drop.position + glm::vec3(0, 0, -5), glm::length(drop.velocity) * 0.05f + 0.1f, 0.1f},
        {"end-on, from below", 0.05f, drop.position - drop.velocity, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seen);
        rain->stretch = c.stretch;
        glm::vec3 q[4];
        rain->Quad(drop, c.eye, right, up, q);
        EXPECT_NEAR(glm::distance(q[0], q[1]), c.width, 1e-4f);
        EXPECT_NEAR(glm::distance(q[1], q[2]), c.length, 1e-4f);
        const glm::vec3 normal = glm::normalize(glm::cross(q[1] - q[0], q[3] - q[0]));
        if (c.stretch > 0.0f && c.length > 0.2f) {
            EXPECT_NEAR(std::fabs(glm::dot(normal, glm::normalize(c.eye - drop.position))), 1.0f, 1e-3f) << "faces the eye";
            const glm::vec3 mid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
            EXPECT_GT(glm::dot(drop.position - mid, drop.velocity), 0.0f) << "the trail lies behind the drop";
        }
    }
    // Near the eye a drop fades out instead of smearing across the view.
    rain->nearFade = 2.0f;
    const float alpha = rain->ColorAt(drop).a;
    EXPECT_FLOAT_EQ(rain->ColorSeenFrom(drop, drop.position + glm::vec3(0, 0, 5)).a, alpha);
    EXPECT_FLOAT_EQ(rain->ColorSeenFrom(drop, drop.position + glm::vec3(0, 0, 0.5f)).a, alpha * 0.25f);
}

TEST_P(RenderTest, ScreenshotWritesTheLastFrameAsPng) {
    Draw();
    // One file a surface: the surfaces' cases may run at the same time.
    const std::string path = testing::TempDir() + "render-test-shot-" + std::to_string(static_cast<int>(GetParam())) + ".png";
    ASSERT_TRUE(front->Screenshot(path));
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    // Rows come top first: the top-left pixel is background, the middle is the cube.
    EXPECT_EQ(pixels[2], 255);
    const unsigned char* mid = pixels + ((kHeight / 2) * kWidth + kWidth / 2) * 4;
    EXPECT_GT(mid[0], 150);
    stbi_image_free(pixels);
    std::remove(path.c_str());

    EXPECT_FALSE(front->Screenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(log.Errors(), 1);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, RenderTest,
                         ::testing::Values(GlSurface::Kind::Window, GlSurface::Kind::DesktopGlWindow,
                                           GlSurface::Kind::Surfaceless),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case GlSurface::Kind::Window: return "SdlOffscreenGles";
                                 case GlSurface::Kind::DesktopGlWindow: return "SdlOffscreenDesktopGl";
                                 case GlSurface::Kind::Surfaceless: return "EglSurfaceless";
                             }
                             return "?";
                         });

// ---- Projection, without drawing.

TEST(CameraTest, ProjectsAndCastsRaysLeftHanded) {
    Engine engine;
    Camera* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
    cam->GetTransform().localPosition = glm::vec3(1, 2, 3);
    const glm::vec2 screen(800, 600);

    const glm::vec3 ahead = cam->WorldToScreenPoint(glm::vec3(1, 2, 13), screen);
    EXPECT_NEAR(ahead.x, 400, 1e-3);
    EXPECT_NEAR(ahead.y, 300, 1e-3);
    EXPECT_NEAR(ahead.z, 10, 1e-4);
    const glm::vec3 right = cam->WorldToScreenPoint(glm::vec3(3, 2, 13), screen);
    const glm::vec3 up = cam->WorldToScreenPoint(glm::vec3(1, 4, 13), screen);
    EXPECT_GT(right.x, 400);
    EXPECT_GT(up.y, 300);  // origin at the bottom-left
    EXPECT_LT(cam->WorldToScreenPoint(glm::vec3(1, 2, -5), screen).z, 0);

    // 60° vertical field of view: a point at 30° above the axis sits on the top edge.
    const float h = 10.0f * std::tan(glm::radians(30.0f));
    EXPECT_NEAR(cam->WorldToScreenPoint(glm::vec3(1, 2 + h, 13), screen).y, 600, 0.05);

    const engine::ViewRay centre = cam->ScreenPointToRay(glm::vec2(400, 300), screen);
    EXPECT_NEAR(glm::distance(centre.direction, glm::vec3(0, 0, 1)), 0, 1e-4);
    EXPECT_NEAR(centre.origin.z, 3 + cam->nearClip, 1e-3);

    // Turning by yaw 90 looks along +X: that point is now straight ahead.
    cam->GetTransform().SetEuler(glm::vec3(0, 90, 0));
    const glm::vec3 east = cam->WorldToScreenPoint(glm::vec3(11, 2, 3), screen);
    EXPECT_NEAR(east.x, 400, 1e-2);
    EXPECT_NEAR(east.y, 300, 1e-2);
    EXPECT_NEAR(east.z, 10, 1e-4);
}

TEST(CameraTest, MarkedCameraDrawsElseTheFirstEnabled) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = engine.CreateObject("A")->AddComponent<Camera>();
    Camera* b = engine.CreateObject("B")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    b->main = true;
    EXPECT_EQ(Camera::Main(), b);
    b->GetSceneObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
