/*
 * Runs the whole application headless inside the test process and returns the JSON report it
 * wrote. RunScene works in a scratch folder that is deleted on return, so nothing carries over to
 * another run, while RunPlaythrough works in a folder the caller owns. Both advance a fixed 1/60 s
 * per frame, so 600 frames make 10 s, and both silence the log's echo only around
 * Application::Run.
 */
#include "support/SceneRun.h"

#include "ads/Ads.h"
#include "engine/log/Log.h"
#include "records/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace testing_support {

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id may have left. Two folders alive at once in
    // one process need different names, or the second empties the first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(path_, ec);
}

nlohmann::json RunScene(const std::string& scene, long long frames, const std::string& input,
                        const engine::GameSetup& setup) {
    const ScratchFolder scratch("driftwood-run-" + scene);
    const std::filesystem::path& dir = scratch.Path();
    engine::RunOptions o;
    o.scene = scene;
    o.headless = true;
    o.frames = frames;
    o.frameDt = 1.0 / 60.0;
    o.seed = 1;
    if (!input.empty()) {
        o.inputFile = (dir / "input.txt").string();
        // The temporary stream closes at the end of this statement, so the input is fully on disk
        // before Run starts.
        std::ofstream(o.inputFile) << input;
    }
    o.prefsFile = (dir / "prefs.sqlite").string();
    o.reportFile = (dir / "report.json").string();
    engine::Log::SetEchoToStderr(false);
    const int code = engine::Application::Run(o, setup);
    engine::Log::SetEchoToStderr(true);
    // A failed run is recorded and the code goes on; if it left no report, the parse below throws.
    EXPECT_EQ(code, 0);
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in);
}

nlohmann::json RunPlaythrough(const std::string& inputName, long long frames, const std::filesystem::path& folder,
                              bool developer, unsigned seed, bool advertising) {
    engine::RunOptions o;
    o.scene = "game";
    o.headless = true;
    o.developer = developer;
    o.frames = frames;
    o.frameDt = 1.0 / 60.0;
    o.seed = seed;
    o.inputFile = std::string(DRIFTWOOD_ASSETS_DIR) + "/../tests/playthrough/" + inputName;
    o.prefsFile = (folder / "prefs.sqlite").string();
    o.reportFile = (folder / "report.json").string();
    engine::GameSetup setup;
    setup.layerNamesFile = records::layers::kNamesFile;
    setup.keyBindingsFile = "settings/bindings.json";
    if (advertising) setup.keptTemplate = ads::kPackageTemplate;
    engine::Log::SetEchoToStderr(false);
    EXPECT_EQ(engine::Application::Run(o, setup), 0);
    engine::Log::SetEchoToStderr(true);
    std::ifstream in(o.reportFile);
    return nlohmann::json::parse(in);
}

// Returns the count of the first matching entry, without summing later ones, and 0 if none
// matches. The report must contain player.inventory, because a const JSON lookup cannot add a
// missing key.
int Held(const nlohmann::json& report, const std::string& type) {
    for (const auto& e : report["player"]["inventory"]) {
        if (e["type"] == type) return e["count"];
    }
    return 0;
}

}  // namespace testing_support
