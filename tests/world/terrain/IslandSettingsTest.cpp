// The terrain tool's settings and the whole island run on a small map.
#include "support/TestComponents.h"
#include "world/terrain/IslandSettings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using world::IslandSettings;

// Defaults() is the base that Read lays a JSON object over: a key in the file replaces its field,
// a missing one keeps the default, and a mistake throws engine::LoadError instead of being
// skipped.
TEST(IslandSettings, FileValuesOverrideTheDefaultsAndMistakesNameTheirField) {
    const IslandSettings defaults = IslandSettings::Defaults();
    EXPECT_EQ(defaults.seedText, "Driftwood Isle");
    // Asserted, not expected, since the next line reads element 3.
    ASSERT_EQ(defaults.textures.size(), 4u);
    EXPECT_EQ(defaults.textures[3].index, 1);

    const IslandSettings s = IslandSettings::Read(
        nlohmann::json::parse(R"({"heightmapResolution": 65, "SurroundedByMountains": true})"), defaults, "mine.json");
    EXPECT_EQ(s.heightmapResolution, 65);
    EXPECT_TRUE(s.SurroundedByMountains);
    EXPECT_EQ(s.textures.size(), 4u);  // untouched

    // In turn: a misspelt key, a height map of one sample, a size with a zero side, and a word
    // where a number belongs.
    const char* bad[] = {R"({"heightmapResoluton": 65})", R"({"heightmapResolution": 1})", R"({"size": [0, 1, 1]})",
                         R"({"textures": [{"index": "high"}]})"};
    for (const char* text : bad) {
        const nlohmann::json j = nlohmann::json::parse(text);
        EXPECT_THROW(IslandSettings::Read(j, defaults, "mine.json"), engine::LoadError) << text;
    }
}

// Builds twice from one settings object, so whatever random state the first run leaves behind must
// not reach the second.
TEST(IslandSettings, TheSameSettingsBuildTheSameIsland) {
    testing_support::QuietLog log;
    IslandSettings s = IslandSettings::Defaults();
    s.heightmapResolution = 65;
    s.alphamapResolution = 64;
    s.detailResolution = 32;
    std::vector<std::string> phases;
    const auto a = world::BuildIsland(s, [&phases](std::string_view phase, float fraction) {
        // A phase may report a fraction of 1 more than once, so its name is kept only when it
        // differs from the last one kept.
        if (fraction == 1.0f && (phases.empty() || phases.back() != phase)) phases.emplace_back(phase);
    });
    const auto b = world::BuildIsland(s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(phases, (std::vector<std::string>{"Height map", "Texturing", "Trees", "Grass"}));
    EXPECT_EQ(a->Heights(), b->Heights());
    EXPECT_EQ(a->Alphamap(1), b->Alphamap(1));
    ASSERT_FALSE(a->TreeInstances().empty());
    ASSERT_EQ(a->TreeInstances().size(), b->TreeInstances().size());
    EXPECT_EQ(a->TreeInstances().back().position, b->TreeInstances().back().position);
    // Tree positions are fractions of the terrain's size, so y times size.y gives metres to set
    // against the water level.
    for (const auto& tree : a->TreeInstances()) ASSERT_GT(tree.position.y * s.size.y, s.waterLevel);
    EXPECT_EQ(log.Errors(), 0);
}

// The island in assets/ is what the game plays on: it must load and still be what the
// tool builds from its defaults (regenerate it when the generator or the defaults change).
TEST(ShippedIsland, LoadsAndMatchesAFreshBuildFromTheDefaults) {
    const std::optional<engine::TerrainData> shipped =
        engine::TerrainData::Load(std::string(DRIFTWOOD_ASSETS_DIR) + "/terrain/island.json");
    ASSERT_TRUE(shipped.has_value());
    const IslandSettings defaults = IslandSettings::Defaults();
    const std::optional<engine::TerrainData> fresh = world::BuildIsland(defaults);
    ASSERT_TRUE(fresh.has_value());
    ASSERT_EQ(shipped->HeightmapResolution(), fresh->HeightmapResolution());
    EXPECT_EQ(shipped->size, fresh->size);
    // The heights may differ by one part in 65535 of full height, so the stored file need not
    // match the floats bit for bit.
    for (size_t i = 0; i < fresh->Heights().size(); ++i)
        ASSERT_NEAR(shipped->Heights()[i], fresh->Heights()[i], 1.0f / 65535) << i;
    EXPECT_EQ(shipped->AlphamapLayers(), fresh->AlphamapLayers());
    EXPECT_EQ(shipped->TreePrototypes(), fresh->TreePrototypes());
    const double trees = static_cast<double>(fresh->TreeInstances().size());
    // The counts may differ by a tenth of a percent: with 5000 trees, by 5.
    EXPECT_NEAR(static_cast<double>(shipped->TreeInstances().size()), trees, trees * 0.001);
    EXPECT_EQ(shipped->DetailLayers().size(), 2u);
}

}  // namespace
