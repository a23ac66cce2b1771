// Whole runs of the game loop: a plain headless run never makes a GL context;
// a headless run with a screenshot draws offscreen and writes the picture.
#include "engine/app/Application.h"
#include "engine/platform/GlSurface.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Runs the whole game loop twice on a small scene, first without and then with a screenshot, and
// checks the GL contexts made, the frame times reported and the picture written. The box is unlit
// red on a blue background, so exact colours can be expected whatever the light does. Scenes,
// preferences and results are kept in a scratch folder, and XDG_DATA_HOME points into it for the
// length of the runs.
const char* kScene = R"({"objects": [
  {"name": "Camera", "components": [{"class": "Camera", "clearMode": "color", "backgroundColor": [0, 0, 1, 1]}]},
  {"name": "Sun", "rotation": [30, 0, 0], "components": [{"class": "Light"}]},
  {"name": "Box", "position": [0, 0, 5], "scale": [3, 3, 3],
   "components": [{"class": "MeshRenderer", "mesh": "cube", "material": {"shader": "unlit", "_Color": [1, 0, 0, 1]}}]}
]})";

TEST(HeadlessRunTest, OnlyScreenshotRunsMakeAGlContext) {
    testing_support::ScratchAssets assets;
    testing_support::QuietLog log;
    assets.Write("scenes/build.json", R"({"scenes": ["shot"]})");
    assets.Write("scenes/shot.json", kScene);
    const std::filesystem::path data = std::filesystem::path(assets.Folder()) / "data";
    const char* oldData = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may overwrite or free the text getenv returned; afterwards
    // oldData is only tested for null.
    const std::string savedData = oldData != nullptr ? oldData : "";
    setenv("XDG_DATA_HOME", data.c_str(), 1);

    struct Case {
        bool screenshot;
        int newContexts;
    };
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        engine::RunOptions o;
        o.headless = true;
        o.frames = 3;
        o.frameDt = 1.0 / 60.0;
        o.assetsDir = assets.Folder();
        o.prefsFile = (data / "prefs.sqlite").string();
        o.width = 64;
        o.height = 48;
        const std::string shot = (std::filesystem::path(assets.Folder()) / "shot.png").string();
        const std::string report = (std::filesystem::path(assets.Folder()) / "report.json").string();
        if (c.screenshot) o.screenshotFile = shot;
        o.reportFile = report;
        o.renderScale = 0.5f;
        // The counter covers the whole process, so only the difference over this run says what the
        // run itself created.
        const int before = engine::GlSurface::ContextsCreated();
        EXPECT_EQ(engine::Application::Run(o), 0);
        EXPECT_EQ(engine::GlSurface::ContextsCreated() - before, c.newContexts) << "screenshot " << c.screenshot;
        // The drawn frames' times, at the scale asked for; none when nothing is drawn.
        std::ifstream in(report);
        const nlohmann::json frameTime = nlohmann::json::parse(in)["frameTime"];
        EXPECT_EQ(frameTime.is_null(), !c.screenshot);
        if (!c.screenshot) continue;
        EXPECT_EQ(frameTime["frames"], 3);
        EXPECT_GT(frameTime["meanMs"].get<double>(), 0.0);
        EXPECT_GE(frameTime["worst1PercentMs"].get<double>(), frameTime["meanMs"].get<double>());
        // Half scale applies to the drawn scene alone: the picture checked below must still be the
        // full 64 by 48.
        EXPECT_EQ(frameTime["renderScale"], 0.5);
        int w = 0, h = 0, n = 0;
        // Asks for four channels whatever the file holds, which is what the 4-byte steps below
        // rely on.
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
        ASSERT_NE(pixels, nullptr);
        EXPECT_EQ(w, 64);
        EXPECT_EQ(h, 48);
        const unsigned char* corner = pixels;
        // Row 24, column 32 is the middle of the 64 by 48 picture, where the box stands straight
        // ahead of the camera.
        const unsigned char* mid = pixels + (24 * 64 + 32) * 4;
        EXPECT_EQ(corner[2], 255);  // background
        EXPECT_EQ(mid[0], 255);     // the unlit red box
        EXPECT_EQ(mid[2], 0);
        stbi_image_free(pixels);
    }
    // Puts the variable back as it was; one that was unset is removed again rather than left
    // empty.
    if (oldData != nullptr) setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

}  // namespace
