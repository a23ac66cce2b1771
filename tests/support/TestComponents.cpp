#include "support/TestComponents.h"

#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace testing_support {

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
    previous_ = engine::Resources::Root();
    engine::Resources::SetRoot(folder_);
}

ScratchAssets::~ScratchAssets() {
    engine::Resources::SetRoot(previous_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void ScratchAssets::Write(const std::string& resourcePath, const std::string& text) const {
    const auto p = std::filesystem::path(folder_) / resourcePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

void FreshSavePastTheTutorial() {
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt("tutor_", 1);
    engine::Prefs::SetString("tutor", "true");
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
}

void RunFrames(engine::Engine& e, int n, double dt) {
    for (int i = 0; i < n; ++i) e.Frame(dt);
}

}  // namespace testing_support
