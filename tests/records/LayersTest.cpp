// The game's layer numbers in code and its layer names for scene files are one table.
#include "records/Layers.h"

#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

TEST(GameLayers, TheDataFileNamesExactlyTheLayersOfTheGameHeader) {
    namespace layers = records::layers;
    const std::map<std::string, int> header = {
        {"Water", layers::Water}, {"Player", layers::Player}, {"botfish", layers::Botfish},
        {"Terrain", layers::Terrain}, {"Loot", layers::Loot}, {"Animal", layers::Animal},
        {"Building", layers::Building},
    };
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    const nlohmann::json file = engine::Resources::ReadJson(layers::kNamesFile);
    const auto named = file.get<std::map<std::string, int>>();
    EXPECT_EQ(named, header);
}
