// Scene files as the game reads them: each input is a scene file, and the same bytes
// are read as a build list. Either the objects are built or a LoadError names the
// file; nothing else may come out, and the stack must hold however deep the input
// nests. The scratch assets hold templates that contain themselves, directly and
// through another, a chain of templates deeper than the nesting limit, and a few of
// the game's own, so that inputs can place them.
#include "FuzzSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::filesystem::path(DRIFTWOOD_ASSETS_DIR) / path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void MakeAssets() {
    using fuzzing::WriteScratch;
    for (const char* shipped : {"settings/layers.json", "templates/items/Wood.json", "templates/ui/ItemTile.json",
                                "templates/Tree.json"}) {
        WriteScratch(std::string("assets/") + shipped, ReadAsset(shipped));
    }
    WriteScratch("assets/templates/Self.json", R"({"name": "Self", "children": [{"template": "templates/Self"}]})");
    WriteScratch("assets/templates/Ping.json", R"({"name": "Ping", "children": [{"template": "templates/Pong"}]})");
    WriteScratch("assets/templates/Pong.json", R"({"template": "templates/Ping"})");
    const int chain = engine::SceneFile::kMaxNesting + 1;
    for (int i = 0; i < chain; ++i) {
        WriteScratch("assets/templates/Chain" + std::to_string(i) + ".json",
                     R"({"name": "Link", "children": [{"template": "templates/Chain)" + std::to_string(i + 1) + R"("}]})");
    }
    WriteScratch("assets/templates/Chain" + std::to_string(chain) + ".json", R"({"name": "End"})");
    engine::Resources::SetRoot(fuzzing::ScratchFolder() + "/assets");
    engine::LoadLayerNames("settings/layers.json");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEchoToStderr(false);
    MakeAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = "scenes/fuzz.json";
    fuzzing::WriteScratch("assets/" + file, fuzzing::Bytes(data, size));
    engine::Engine engine;  // some components look for it while they are made
    try {
        engine::BuiltObjects built = engine::SceneFile::Build(file);
    } catch (const engine::LoadError&) {
    }
    try {
        engine::SceneFile::ReadBuildList(file);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
