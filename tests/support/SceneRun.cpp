#include "support/SceneRun.h"

#include "engine/log/Log.h"
#include "records/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace testing_support {

nlohmann::json RunScene(const std::string& scene, long long frames, const std::string& input,
                        const engine::GameSetup& setup) {
    const auto dir = std::filesystem::temp_directory_path() / ("driftwood-run-" + scene);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::RunOptions o;
    o.scene = scene;
    o.headless = true;
    o.frames = frames;
    o.frameDt = 1.0 / 60.0;
    o.seed = 1;
    if (!input.empty()) {
        o.inputFile = (dir / "input.txt").string();
        std::ofstream(o.inputFile) << input;
    }
    o.prefsFile = (dir / "prefs.sqlite").string();
    o.reportFile = (dir / "report.json").string();
    engine::Log::SetEchoToStderr(false);
    const int code = engine::Application::Run(o, setup);
    engine::Log::SetEchoToStderr(true);
    EXPECT_EQ(code, 0);
    std::ifstream in(o.reportFile);
    nlohmann::json report = nlohmann::json::parse(in);
    std::filesystem::remove_all(dir);
    return report;
}

nlohmann::json RunPlaythrough(const std::string& inputName, long long frames, const std::filesystem::path& folder,
                              bool developer) {
    engine::RunOptions o;
    o.scene = "game";
    o.headless = true;
    o.developer = developer;
    o.frames = frames;
    o.frameDt = 1.0 / 60.0;
    o.seed = 1;
    o.inputFile = std::string(DRIFTWOOD_ASSETS_DIR) + "/../tests/playthrough/" + inputName;
    o.prefsFile = (folder / "prefs.sqlite").string();
    o.reportFile = (folder / "report.json").string();
    engine::GameSetup setup;
    setup.layerNamesFile = records::layers::kNamesFile;
    setup.keyBindingsFile = "settings/bindings.json";
    engine::Log::SetEchoToStderr(false);
    EXPECT_EQ(engine::Application::Run(o, setup), 0);
    engine::Log::SetEchoToStderr(true);
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in);
}

}  // namespace testing_support
