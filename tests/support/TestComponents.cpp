/*
 * Prepares what engine and game tests share: the asset root, the layer names, the saved
 * preferences and the stepping of frames. The root and the layer names outlive a single test, so
 * ScratchAssets and KeepLayerNames restore on destruction what they found when constructed.
 * FreshSavePastTheTutorial restores nothing; its store and root stay until something else sets
 * them.
 */
#include "support/TestComponents.h"

#include "support/GameRig.h"

#include "core/SaveKeys.h"

#include "engine/core/Layers.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace testing_support {

namespace {
// Test programs start as the game does: scene files may name the game's layers.
class GameSettings : public ::testing::Environment {
public:
    void SetUp() override {
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine::LoadLayerNames(records::layers::kNamesFile);
    }
};
// The initialiser registers the environment before main, so linking this file in is enough.
// GoogleTest owns the object and calls SetUp before the first test.
[[maybe_unused]] ::testing::Environment* const gameSettings = ::testing::AddGlobalTestEnvironment(new GameSettings);
}  // namespace

// Scene files name this class "TestRecorder". `journal` is not listed, so a test must set it in
// code; until then Note records nothing.
ENGINE_COMPONENT(Recorder, "TestRecorder") {
    c.Field("label", &Recorder::label);
    c.Field("number", &Recorder::number);
    c.Field("speed", &Recorder::speed);
    c.Field("text", &Recorder::text);
    c.Field("other", &Recorder::other);
    c.Field("otherTransform", &Recorder::otherTransform);
    c.Field("peer", &Recorder::peer);
    c.Field("list", &Recorder::list);
    c.Method("Ping", &Recorder::Ping);
    c.Method("SetNumber", &Recorder::SetNumber);
    c.Method("SetSpeed", &Recorder::SetSpeed);
    c.Method("SetText", &Recorder::SetText);
}

ScratchAssets::ScratchAssets() {
    std::random_device rd;
    folder_ = (std::filesystem::temp_directory_path() / ("driftwood-test-" + std::to_string(rd()))).string();
    std::filesystem::create_directories(folder_);
    // The old root must be read before SetRoot replaces it, or the destructor would restore the
    // scratch folder.
    previous_ = engine::Resources::Root();
    engine::Resources::SetRoot(folder_);
}

ScratchAssets::~ScratchAssets() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

// `resourcePath` must be relative: joining an absolute path would discard folder_ and write
// outside it.
void ScratchAssets::Write(const std::string& resourcePath, const std::string& text) const {
    const auto p = std::filesystem::path(folder_) / resourcePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

KeepLayerNames::KeepLayerNames() {
    for (int i = 0; i < engine::layers::Count; ++i) {
        // Unnamed layers are skipped, as they would all share the empty key.
        if (!engine::LayerName(i).empty()) names_[engine::LayerName(i)] = i;
    }
}

KeepLayerNames::~KeepLayerNames() { engine::SetLayerNames(names_, "the test program's layer names"); }

void FreshSavePastTheTutorial() {
    engine::Prefs::OpenInMemory();
    MarkTutorialSeen();
    // MarkTutorialSeen sets only kIntroSeen, so this second key is needed too.
    engine::Prefs::SetString(core::save_keys::kTutorialSeen, "true");  // and the tutorial after it
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
}

void RunFrames(engine::Engine& e, int n, double dt) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
}

// store_ is declared before `engine`, so the save is ready when the engine is constructed and the
// scene loads.
GameSceneInPlay::Store::Store() { FreshSavePastTheTutorial(); }

GameSceneInPlay::GameSceneInPlay() {
    engine.LoadSceneNow("game");
    RunFrames(engine, 3);
}

}  // namespace testing_support
