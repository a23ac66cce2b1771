#include "support/SceneRun.h"

#include "engine/log/Log.h"
#include "records/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace testing_support {

namespace {

// The run in a scratch folder of its own, named after `label` and the process (test
// programs of other build folders may run the same scene at once); the input file is
// written there when `inputText` is given.
nlohmann::json Run(engine::RunOptions o, const std::string& label, const std::string& inputText,
                   const engine::GameSetup& setup) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("driftwood-run-" + label + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    o.headless = true;
    o.frameDt = 1.0 / 60.0;
    o.seed = 1;
    if (!inputText.empty()) {
        o.inputFile = (dir / "input.txt").string();
        std::ofstream(o.inputFile) << inputText;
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

}  // namespace

nlohmann::json RunScene(const std::string& scene, long long frames, const std::string& input,
                        const engine::GameSetup& setup) {
    engine::RunOptions o;
    o.scene = scene;
    o.frames = frames;
    return Run(o, scene, input, setup);
}

nlohmann::json PlayThrough(const std::string& inputFile, long long frames, bool developer) {
    engine::RunOptions o;
    o.scene = "game";
    o.frames = frames;
    o.developer = developer;
    o.inputFile = std::string(DRIFTWOOD_ASSETS_DIR) + "/../tests/playthrough/" + inputFile;
    // As the driftwood executable sets the game up.
    engine::GameSetup setup;
    setup.layerNamesFile = records::layers::kNamesFile;
    setup.keyBindingsFile = "settings/bindings.json";
    return Run(o, inputFile + "-" + std::to_string(frames), "", setup);
}

}  // namespace testing_support
