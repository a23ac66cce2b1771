// Ground layers weighed by height and slope, and trees and grass planted on a terrain.
#include "engine/core/Random.h"
#include "support/TestComponents.h"
#include "world/terrain/TerrainFoliage.h"
#include "world/terrain/TerrainTexturing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using world::TerrainFoliage;
using world::TerrainTexturing;
using world::TTexture;

// The index chooses which curve a layer is weighed by: the tests use 0 for the height curve and 1
// for the slope curve. The curve is taken by value and moved into the layer.
TTexture ByHeight(engine::Curve curve) {
    TTexture t;
    t.index = 0;
    t.heightCurve = std::move(curve);
    return t;
}
// Puts the same one-key curve in both places, so the weight is w whichever curve the index picks
// and wherever the cell lies.
TTexture Constant(float w, int index = 0) {
    TTexture t = ByHeight(engine::Curve({{0.0f, w}}));
    t.angleCurve = t.heightCurve;
    t.index = index;
    return t;
}

// 9 x 9 samples over 8 x 8 m, the alpha map on the same grid.
engine::TerrainData SmallTerrain() {
    engine::TerrainData t;
    t.size = {8.0f, 8.0f, 8.0f};
    t.SetHeightmapResolution(9);
    t.SetAlphamapResolution(9);
    return t;
}

// A layer of weight w scales what lies under it by 1 - w and then takes w itself. Weights 1 then
// 0.25 leave 1 * 0.75 = 0.75 and 0.25.
TEST(TerrainTexturing, EachLayerCoversTheOnesBeforeItByItsOwnWeight) {
    struct Case {
        const char* name;
        std::vector<TTexture> layers;
        // One weight for each alpha layer, so its length is also the layer count the test demands.
        std::vector<float> expect;
    };
    // An index of 2 picks neither curve, so that layer weighs 0 and the 0.6 under it stays. In the
    // last case the layer below is scaled by the uncapped weight, 0.5 * (1 - 1.5) = -0.25, and
    // only the stored 1.5 is cut to 1.
    const Case cases[] = {
        {"one layer of 0.7", {Constant(0.7f)}, {0.7f}},
        {"1 then 0.25", {Constant(1.0f), Constant(0.25f)}, {0.75f, 0.25f}},
        {"1 then 1", {Constant(1.0f), Constant(1.0f)}, {0.0f, 1.0f}},
        {"index 2 leaves 0", {Constant(0.6f), Constant(0.9f, 2)}, {0.6f, 0.0f}},
        {"by slope", {Constant(1.0f), Constant(0.4f, 1)}, {0.6f, 0.4f}},
        {"capped at 1", {Constant(0.5f), Constant(1.5f)}, {-0.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        engine::TerrainData t = SmallTerrain();
        TerrainTexturing::GenerateTexture(t, c.layers);
        ASSERT_EQ(t.AlphamapLayers(), static_cast<int>(c.expect.size())) << c.name;
        for (int layer = 0; layer < t.AlphamapLayers(); ++layer) {
            for (float w : t.Alphamap(layer)) ASSERT_FLOAT_EQ(w, c.expect[layer]) << c.name << " layer " << layer;
        }
    }
}

TEST(TerrainTexturing, WeighsByRelativeHeightAndSlopeAtEachCellAndPublishesTintsAndBumps) {
    // A ramp rising along x by 1 m per metre (45 degrees) to half the terrain's height.
    engine::TerrainData t = SmallTerrain();
    // With 16 m of height, the sample x / 16 stands x metres high, and the last one, 8 / 16, is
    // half way up.
    t.size.y = 16.0f;
    engine::FloatGrid heights(9, 9);
    for (int z = 0; z < 9; ++z)
        for (int x = 0; x < 9; ++x) heights.At(z, x) = x / 16.0f;
    t.SetHeights(0, 0, heights);

    // Layer 0 weighs as much as the relative height; layer 1 has a zero height curve, so its
    // weight can come only from the slope.
    std::vector<TTexture> layers = {ByHeight(engine::Curve::Linear(0, 0, 1, 1)), Constant(0.0f, 1)};
    layers[1].angleCurve = engine::Curve::Linear(0, 0, 1, 1);
    layers[0].color = {1.0f, 0.5f, 0.25f, 1.0f};
    layers[1].useBump = true;
    layers[1].bumpmap = "terrain/rock_bump.png";
    layers[0].bumpmap = "unused.png";  // without useBump the layer gets a blank texture
    TerrainTexturing::GenerateTexture(t, layers);

    const int interior = 4;  // the ramp's slope is exact away from the border
    const float slopeWeight = 45.0f / 90.0f;
    EXPECT_NEAR(t.Alphamap(1)[4 * 9 + interior], slopeWeight, 1e-4f);
    // Row 2 is checked border to border, where the slope is less exact, so the expected value uses
    // the slope weight actually stored. At x = 4 that is 0.25 * (1 - 0.5) = 0.125.
    for (int x = 0; x < 9; ++x) {
        const float relative = x / 16.0f;
        EXPECT_NEAR(t.Alphamap(0)[2 * 9 + x], relative * (1.0f - t.Alphamap(1)[2 * 9 + x]), 1e-5f) << x;
    }
    EXPECT_EQ(t.SplatLayers().size(), 2u);
    EXPECT_EQ(t.shaderColors.at("_Color0"), layers[0].color);
    EXPECT_EQ(t.shaderTextures.at("_Bump0"), "");
    EXPECT_EQ(t.shaderTextures.at("_Bump1"), "terrain/rock_bump.png");

    // Fewer layers the next time: the old layer's values go.
    TerrainTexturing::GenerateTexture(t, {Constant(1.0f)});
    EXPECT_EQ(t.shaderColors.count("_Color1"), 0u);
}

// 129 x 129 samples one metre apart, 100 m high, the sea at 2 m. Along x: under the
// sea, a gentle ramp (about 27 degrees), a steep ramp (about 76 degrees), a plateau.
class Planting : public ::testing::Test {
protected:
    static constexpr float kWater = 2.0f;
    void SetUp() override {
        terrain.size = {128.0f, 100.0f, 128.0f};
        terrain.SetHeightmapResolution(129);
        terrain.SetAlphamapResolution(129);
        engine::FloatGrid h(129, 129);
        for (int z = 0; z < 129; ++z) {
            for (int x = 0; x < 129; ++x) {
                // Heights are fractions of 100 m. The ground steps from 0 to 5 m at x = 32, climbs
                // half a metre per metre to 21 m at x = 64, then 4 m per metre to the plateau of
                // 69 m from x = 76.
                float v = 0.0f;
                if (x >= 32) v = 0.05f + 0.005f * std::min(x - 32, 32);
                if (x >= 64) v += 0.04f * std::min(x - 64, 12);
                h.At(z, x) = v;
            }
        }
        terrain.SetHeights(0, 0, h);
        TerrainFoliage::waterLevel = kWater;
        engine::Random::Seed(7);
    }
    void TearDown() override {
        // These are static and outlive the fixture, and GenerateFoliage itself writes
        // maxSteepness, so both go back to 0 for the next test.
        TerrainFoliage::maxSteepness = 0.0f;
        TerrainFoliage::waterLevel = 0.0f;
    }
    int TreesBetween(float x0, float x1) const {
        // Positions run from 0 to 1, so 128 turns them into metres; x0 is counted and x1 is not.
        int n = 0;
        for (const auto& tree : terrain.TreeInstances())
            n += tree.position.x * 128.0f >= x0 && tree.position.x * 128.0f < x1;
        return n;
    }
    engine::TerrainData terrain;
};

TEST_F(Planting, NoTreeAtOrBelowTheSeaNorOnSlopesAtTheLimit) {
    struct Case {
        float setting;
        float limit;
        bool gentleRampPlanted;
    };
    // A setting of 0 is replaced by the limit of 70, which still admits the 27-degree ramp; 20
    // shuts it out. The second run goes over the first one's trees, so the loop also shows that
    // the old ones are gone.
    for (const Case c : {Case{0.0f, 70.0f, true}, Case{20.0f, 20.0f, false}}) {
        TerrainFoliage::maxSteepness = c.setting;
        TerrainFoliage::GenerateFoliage(terrain);
        EXPECT_EQ(TerrainFoliage::maxSteepness, c.limit);
        ASSERT_GT(terrain.TreeInstances().size(), 100u);
        for (const engine::TreeInstance& tree : terrain.TreeInstances()) {
            ASSERT_GT(tree.position.y * terrain.size.y, kWater);
            ASSERT_LT(terrain.GetSteepness(tree.position.x, tree.position.z), c.limit);
        }
        EXPECT_EQ(TreesBetween(0, 30), 0);    // under the sea (a cell's tree may stray a metre)
        EXPECT_EQ(TreesBetween(66, 75), 0);   // the steep ramp
        EXPECT_GT(TreesBetween(80, 128), 0);  // the plateau
        EXPECT_EQ(TreesBetween(36, 60) > 0, c.gentleRampPlanted) << c.setting;
    }
}

TEST_F(Planting, TreesAreOfBothKindsWithScalesInTheirRangesAndTheSameForTheSameSeed) {
    TerrainFoliage::GenerateFoliage(terrain);
    ASSERT_EQ(terrain.TreePrototypes(), (std::vector<std::string>{"BigTree", "Tree"}));
    int kinds[2] = {0, 0};
    for (const engine::TreeInstance& tree : terrain.TreeInstances()) {
        ASSERT_GE(tree.heightScale, 0.75f);
        ASSERT_LE(tree.heightScale, 1.5f);
        ASSERT_GE(tree.widthScale, 0.5f);
        ASSERT_LE(tree.widthScale, 1.25f);
        ASSERT_TRUE(tree.position.x >= 0 && tree.position.x <= 1 && tree.position.z >= 0 && tree.position.z <= 1);
        ASSERT_EQ(tree.color, glm::vec4(1.0f));
        ++kinds[tree.prototypeIndex];
    }
    EXPECT_GT(kinds[0], 0);
    EXPECT_GT(kinds[1], 0);

    // A copy, because the next call plants the terrain anew.
    const std::vector<engine::TreeInstance> first = terrain.TreeInstances();
    engine::Random::Seed(7);
    TerrainFoliage::GenerateFoliage(terrain);
    ASSERT_EQ(terrain.TreeInstances().size(), first.size());
    EXPECT_EQ(terrain.TreeInstances().back().position, first.back().position);

    TerrainFoliage::ClearTrees(terrain);
    EXPECT_TRUE(terrain.TreePrototypes().empty());
    EXPECT_TRUE(terrain.TreeInstances().empty());
}

TEST_F(Planting, GrassCoversEveryCellAtDensityTenAndClears) {
    TerrainFoliage::GenerateGrass(terrain);
    ASSERT_EQ(terrain.DetailLayers().size(), 2u);
    EXPECT_EQ(terrain.DetailLayers()[0].texture, "Grass");
    EXPECT_EQ(terrain.DetailLayers()[1].texture, "Grass2");
    for (const auto& layer : terrain.DetailLayers()) {
        // all_of is true for an empty list, so the size is checked first.
        EXPECT_EQ(layer.density.size(), static_cast<size_t>(terrain.DetailResolution() * terrain.DetailResolution()));
        EXPECT_TRUE(std::all_of(layer.density.begin(), layer.density.end(), [](int d) { return d == 10; }));
    }
    TerrainFoliage::ClearGrass(terrain);
    EXPECT_TRUE(terrain.DetailLayers().empty());
}

}  // namespace
