// Terrain data: sampling heights, normals and slopes, and the saved files.
#include "engine/terrain/TerrainData.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A plane rising 0.5 m per metre along x: 33 samples over 64 m, origin lifted and moved.
engine::TerrainData Ramp() {
    // Heights are stored as fractions of size.y. Each step along x adds 1/32 of 32 m, which is 1
    // m, over a sample spacing of 64 m / 32 = 2 m, hence the slope of 0.5.
    engine::TerrainData t;
    t.size = {64.0f, 32.0f, 64.0f};
    t.origin = {100.0f, 10.0f, -50.0f};
    // Set before the heights, because a block has to fit the current grid. 33 samples span 32
    // intervals.
    t.SetHeightmapResolution(33);
    engine::FloatGrid h(33, 33);
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) h.At(z, x) = x / 32.0f;
    t.SetHeights(0, 0, h);
    return t;
}

TEST(TerrainData, SamplesHeightNormalAndSteepnessAtWorldPoints) {
    testing_support::QuietLog log;
    engine::TerrainData t = Ramp();
    EXPECT_EQ(t.HeightmapScale(), glm::vec3(2.0f, 32.0f, 2.0f));
    // Grid lookups take sample indices and leave out the origin: sample 16 holds 16/32 of 32 m, so
    // 16 m and not 26 m.
    EXPECT_FLOAT_EQ(t.GetHeight(16, 3), 16.0f);
    EXPECT_FLOAT_EQ(t.GetHeight(99, 3), 32.0f);  // clamped to the map
    EXPECT_FLOAT_EQ(t.HeightsInMetres()[3 * 33 + 16], 16.0f);
    // World x 121 is 21 m from the origin, or sample 10.5. Interpolating gives 10.5 m, and the
    // origin's 10 m is added to make it a world height.
    EXPECT_FLOAT_EQ(t.SampleHeight({100.0f + 21.0f, 0.0f, -20.0f}), 10.0f + 10.5f);  // between samples
    const float expected = glm::degrees(std::atan(0.5f));
    EXPECT_NEAR(t.SampleSteepness({130.0f, 0.0f, -30.0f}), expected, 1e-3f);
    EXPECT_NEAR(t.GetSteepness(1.0f, 1.0f), expected, 1e-3f);  // the border uses one-sided differences
    const glm::vec3 n = t.SampleNormal({130.0f, 0.0f, -30.0f});
    // The plane y = 0.5x has the normal (-0.5, 1, 0) divided by its length, the square root of
    // 1.25, so x is about -0.447.
    EXPECT_NEAR(n.x, -0.5f / std::sqrt(1.25f), 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);

    // Heights are clamped to 0..1; a block that does not fit is refused.
    engine::FloatGrid block(2, 2);
    block.values = {-0.5f, 1.5f, 0.25f, 0.75f};
    // Rows and columns 31 and 32 are the last two, so the block just fits. Its first row, -0.5 and
    // 1.5, becomes 0 and 1.
    t.SetHeights(31, 31, block);
    EXPECT_EQ(t.Heights()[31 * 33 + 31], 0.0f);
    EXPECT_EQ(t.Heights()[31 * 33 + 32], 1.0f);
    // From 32 the block would reach index 33, past the edge. None of it is written: the corner
    // keeps 0.75 instead of taking the clamped -0.5.
    t.SetHeights(32, 32, block);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_EQ(t.Heights()[32 * 33 + 32], 0.75f);
}

class TerrainFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running at once out of each other's folder. No folder is
    // created here, so Save has to make it.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("driftwood-terrain-" + std::to_string(::getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string Path(const std::string& name) const { return (folder / name).string(); }
    fs::path folder;
};

TEST_F(TerrainFiles, SavedTerrainLoadsBackWithinItsQuantisation) {
    engine::TerrainData t = Ramp();
    t.SetAlphamapResolution(16);
    std::vector<engine::SplatLayer> layers;
    for (int i = 0; i < 5; ++i) layers.push_back({"terrain/layer" + std::to_string(i) + ".png", {4.0f + i, 6.0f}});
    t.SetSplatLayers(layers);  // five layers: two images
    std::vector<std::vector<float>> maps(5, std::vector<float>(16 * 16));
    // Each weight is a whole number of 255ths, which a byte holds without loss. The shift of 37
    // makes the layers differ, so swapped ones would show: layer 2 at i = 200 gets (200 + 74) %
    // 256 = 18, or 18/255.
    for (int l = 0; l < 5; ++l)
        for (int i = 0; i < 256; ++i) maps[l][i] = ((i + 37 * l) % 256) / 255.0f;
    t.SetAlphamaps(maps);
    t.shaderColors["_Color0"] = {0.93f, 0.4f, 0.6f, 1.0f};
    t.shaderTextures["_Bump0"] = "";
    t.shaderTextures["_Bump1"] = "terrain/rock_bump.png";
    t.SetTreePrototypes({"BigTree", "Tree"});
    engine::TreeInstance a;
    a.position = {0.25f, 0.5f, 0.75f};
    a.widthScale = 0.5f;
    a.heightScale = 1.5f;
    a.rotation = 1.0f;
    a.prototypeIndex = 1;
    a.color = {1.0f, 0.8f, 0.6f, 1.0f};
    engine::TreeInstance b;
    t.SetTreeInstances({a, b});
    t.SetDetailResolution(8);
    t.SetDetailPrototypes({"Grass", "Grass2"});
    std::vector<int> density(64);
    for (int i = 0; i < 64; ++i) density[i] = i * 3;
    t.SetDetailLayer(1, density);

    ASSERT_TRUE(t.Save(Path("isle.json")));
    EXPECT_TRUE(fs::exists(folder / "isle.heights.r16"));
    // Two bytes per sample and no header: 2178 bytes.
    EXPECT_EQ(fs::file_size(folder / "isle.heights.r16"), 33u * 33u * 2u);
    const std::optional<engine::TerrainData> back = engine::TerrainData::Load(Path("isle.json"));
    ASSERT_TRUE(back.has_value());

    EXPECT_EQ(back->size, t.size);
    EXPECT_EQ(back->origin, t.origin);
    ASSERT_EQ(back->HeightmapResolution(), 33);
    // Rounding to the nearest of 65535 steps is off by at most half a step. Height 0.5 is 32767.5
    // steps, so it meets that limit.
    for (size_t i = 0; i < t.Heights().size(); ++i) ASSERT_NEAR(back->Heights()[i], t.Heights()[i], 0.5f / 65535);
    EXPECT_EQ(back->SplatLayers(), t.SplatLayers());
    ASSERT_EQ(back->AlphamapLayers(), 5);
    for (int l = 0; l < 5; ++l) EXPECT_EQ(back->Alphamap(l), t.Alphamap(l)) << l;  // byte steps are exact
    EXPECT_EQ(back->shaderColors, t.shaderColors);  // the descriptor holds them exactly
    EXPECT_EQ(back->shaderTextures, t.shaderTextures);
    EXPECT_EQ(back->TreePrototypes(), t.TreePrototypes());
    ASSERT_EQ(back->TreeInstances().size(), 2u);
    const engine::TreeInstance& a2 = back->TreeInstances()[0];
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(a2.position[i], a.position[i], 1.0f / 65535);
    EXPECT_FLOAT_EQ(a2.widthScale, 0.5f);
    EXPECT_FLOAT_EQ(a2.heightScale, 1.5f);
    EXPECT_NEAR(a2.rotation, 1.0f, 1e-4f);
    EXPECT_EQ(a2.prototypeIndex, 1);
    EXPECT_NEAR(a2.color.g, 0.8f, 0.5f / 255);
    EXPECT_EQ(back->TreeInstances()[1].heightScale, 1.0f);
    EXPECT_EQ(back->DetailResolution(), 8);
    ASSERT_EQ(back->DetailLayers().size(), 2u);
    EXPECT_EQ(back->DetailLayers()[1].texture, "Grass2");
    EXPECT_EQ(back->GetDetailLayer(1), density);
    EXPECT_EQ(back->GetDetailLayer(0), std::vector<int>(64, 0));
}

TEST_F(TerrainFiles, BrokenFilesAreRefusedWithOneError) {
    ASSERT_TRUE(Ramp().Save(Path("isle.json")));
    ASSERT_TRUE(engine::TerrainData::Load(Path("isle.json")).has_value());  // unspoilt, without trees
    // Copies the good descriptor to bad.json with the first match replaced. The assertion catches
    // a pattern that is not in the file, but it leaves only this lambda, not the test.
    const auto edit = [this](const std::string& from, const std::string& to) {
        std::ifstream in(Path("isle.json"));
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(Path("bad.json")) << text;
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    // At resolution 34 the heights need 34 * 34 * 2 = 2312 bytes, but the file has 2178. The tree
    // case points the descriptor at the height file, which exists but holds something else.
    const Case cases[] = {
        {"missing descriptor", [] {}},
        {"data file outside the folder", [&] { edit("\"isle.heights.r16\"", "\"../isle.heights.r16\""); }},
        {"short height file", [&] { edit("\"resolution\": 33", "\"resolution\": 34"); }},
        {"unknown version", [&] { edit("\"version\": 1", "\"version\": 9"); }},
        {"not a tree file", [&] { edit("\"isle.trees.bin\"", "\"isle.heights.r16\""); }},
    };
    for (const Case& c : cases) {
        // Otherwise a case whose edit failed would load the descriptor of the case before it.
        fs::remove(Path("bad.json"));
        c.spoil();
        testing_support::QuietLog log;
        EXPECT_FALSE(engine::TerrainData::Load(Path("bad.json")).has_value()) << c.what;
        EXPECT_EQ(log.Errors(), 1) << c.what;
    }
}

}  // namespace
