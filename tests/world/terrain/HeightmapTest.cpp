// The island height map: seeds, the height formula, edges, normalisation, spacing,
// the worker-thread job and the row split, and the search for a point on land.
#include "engine/core/SceneObject.h"
#include "support/TestComponents.h"
#include "world/terrain/TerrainGeneration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using world::Heightmapbuilder;
using world::TerrainGeneration;

// A small terrain, generated in editor mode; returns the job's unclamped heights.
engine::FloatGrid Generate(const std::string& seedText, int threads, float heightMultiplier = 1.0f) {
    engine::TerrainData terrain;
    terrain.size = {256.0f, 100.0f, 256.0f};
    terrain.SetHeightmapResolution(65);
    TerrainGeneration g;
    g.TerrainSeed = seedText;
    g.HeightMultiplier = heightMultiplier;
    g.terrain = &terrain;
    g.threadCount = threads;
    g.editor = true;
    g.makeHeightmap();
    EXPECT_FALSE(g.editor);
    return g.Builder()->Heightmap;
}

TEST(TerrainGeneration, TheSameSeedTextGivesTheSameHeightsOnAnyNumberOfThreads) {
    const engine::FloatGrid one = Generate("Driftwood", 1);
    ASSERT_EQ(one.rows, 65);
    EXPECT_EQ(Generate("Driftwood", 1), one);
    EXPECT_EQ(Generate("Driftwood", 0), one);  // every core
    EXPECT_EQ(Generate("Driftwood", 7), one);  // an uneven split of the rows
    EXPECT_NE(Generate("Driftwooe", 1), one);
}

TEST(TerrainGeneration, SeedIsTheSumOfPositionTimesUtf16CodeUnit) {
    struct Case {
        const char* text;
        int seed;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 1 * 97 + 2 * 98},
        {"\xC3\xA9", 0xE9},                                      // e acute: one code unit
        {"a\xF0\x9F\x98\x80", 97 + 2 * 0xD83D + 3 * 0xDE00},     // a smiling face: a surrogate pair
        {"\xFF" "a", 0xFFFD + 2 * 97},                           // a stray byte counts as U+FFFD
    };
    for (const Case& c : cases) EXPECT_EQ(TerrainGeneration::SeedOfText(c.text), c.seed) << c.text;

    // The seed field is not reset: a second build adds the text again.
    engine::TerrainData terrain;
    TerrainGeneration g;
    g.TerrainSeed = "ab";
    g.terrain = &terrain;
    g.editor = true;
    g.makeHeightmap();
    EXPECT_EQ(g.Seed(), 293);
    EXPECT_EQ(g.Builder()->TerrainSeed, 293);
    g.editor = true;
    g.makeHeightmap();
    EXPECT_EQ(g.Seed(), 586);
}

TEST(Heightmapbuilder, PlainSampleIsFiveHundredthsAtTheCentreAndSinksOrRisesAtTheCorners) {
    Heightmapbuilder b;
    b.TerrainSize = {1000.0f, 1.0f, 1000.0f};
    b.HeightMultiplier = 1.0f;
    b.BumpMultiplier = 1.0f;
    // Bump 0, islands 0.5, mountain below 0.33 (so the ridge does not count), no small bumps.
    const float h = b.CombineSample(0.0f, 0.5f, 0.2f, 0.9f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(h, 0.05f);
    EXPECT_FLOAT_EQ(b.ClipEdges(h, {500.0f, 0.0f, 500.0f}), 0.05f);
    EXPECT_FLOAT_EQ(b.ClipEdges(h, {0.0f, 0.0f, 0.0f}), -0.7f);
    EXPECT_FLOAT_EQ(b.ClipEdges(h, {1000.0f, 0.0f, 1000.0f}), -0.7f);
    EXPECT_NEAR(b.ClipEdges(h, {250.0f, 0.0f, 500.0f}), 0.05f, 0.001f);  // halfway out: 0.5^10 of the drop
    b.EdgeDir = -1.0f;
    EXPECT_FLOAT_EQ(b.ClipEdges(h, {0.0f, 0.0f, 0.0f}), 0.8f);
    // From 0.33 on, the ridge adds (mountain - 0.33) * ridge * 0.75.
    EXPECT_FLOAT_EQ(b.CombineSample(0.0f, 0.5f, 0.33f, 0.9f, 0.0f, 0.0f), 0.05f);
    EXPECT_FLOAT_EQ(b.CombineSample(0.0f, 0.5f, 0.53f, 1.0f, 0.0f, 0.0f), 0.05f + 0.2f * 0.75f);
}

TEST(Heightmapbuilder, NormalisesOnlyWhenTheLargestHeightReachesOne) {
    struct Case {
        float largest;
        float expectFirst;
    };
    for (const Case c : {Case{0.9f, 0.5f}, Case{1.0f, 0.5f}, Case{1.6f, 0.3125f}}) {
        engine::FloatGrid g(1, 3);
        g.values = {0.5f, c.largest, -0.2f};
        Heightmapbuilder::Normalise(g, c.largest);
        EXPECT_FLOAT_EQ(g.values[0], c.expectFirst) << c.largest;
        EXPECT_FLOAT_EQ(g.values[1], c.largest >= 1.0f ? 1.0f : c.largest);
        EXPECT_LT(g.values[2], 0.0f);  // not clamped below 0
    }
    // Through the whole job: ordinary relief stays below 1 unscaled; steep relief is scaled to a peak of 1.
    const engine::FloatGrid low = Generate("Driftwood", 0);
    EXPECT_LT(*std::max_element(low.values.begin(), low.values.end()), 1.0f);
    const engine::FloatGrid high = Generate("Driftwood", 0, 40.0f);
    EXPECT_EQ(*std::max_element(high.values.begin(), high.values.end()), 1.0f);
}

TEST(Heightmapbuilder, CoarseSpacingIsPulledIn) {
    const std::pair<float, float> cases[] = {
        {0.5f, 0.5f}, {8.0f, 8.0f}, {10.0f, 10.0f}, {12.0f, 11.28f}, {20.0f, 18.0f}};
    for (auto [scale, used] : cases) EXPECT_FLOAT_EQ(Heightmapbuilder::EffectiveSpacing(scale), used) << scale;
}

// Holds its worker until released, and notes where OnFinished runs.
class GateJob : public world::ThreadedJob {
public:
    std::atomic<bool> open{false};
    std::thread::id finishedOn;
    int finished = 0;
    ~GateJob() override {
        open = true;
        Abort();
    }

protected:
    void ThreadFunction() override {
        while (!open && !AbortRequested()) std::this_thread::yield();
    }
    void OnFinished() override {
        finishedOn = std::this_thread::get_id();
        ++finished;
    }
};

TEST(ThreadedJob, ReportsDoneOnlyAfterItsWorkAndFinishesOnThePollingThread) {
    testing_support::QuietLog log;
    GateJob job;
    EXPECT_FALSE(job.isRunning());
    EXPECT_FALSE(job.Update());
    job.Start();
    EXPECT_TRUE(job.isRunning());
    EXPECT_FALSE(job.Update());
    EXPECT_EQ(job.finished, 0);
    job.open = true;
    while (!job.Update()) std::this_thread::yield();
    EXPECT_TRUE(job.IsDone());
    EXPECT_EQ(job.finished, 1);
    EXPECT_EQ(job.finishedOn, std::this_thread::get_id());
    EXPECT_TRUE(job.isRunning());  // stays true after the worker has ended
    job.Start();                   // a job runs once
    EXPECT_EQ(log.Errors(), 1);
}

TEST(ThreadedJob, AnAbortedJobNeverReportsDone) {
    GateJob job;
    job.Start();
    job.Abort();  // the worker sees the request and returns early
    EXPECT_FALSE(job.Update());
    EXPECT_EQ(job.finished, 0);
}

// A terrain of one constant height with the sea at 5 m.
class LandSearch : public ::testing::Test {
protected:
    void SetUp() override {
        terrain.size = {100.0f, 100.0f, 100.0f};
        terrain.SetHeightmapResolution(17);
        water.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        g.terrain = &terrain;
        g.waterplane = &water;
        g.maxLandTries = 200;
        TerrainGeneration::current = &g;
    }
    void TearDown() override { TerrainGeneration::current = nullptr; }
    void Flatten(float normalisedHeight) { terrain.SetHeights(0, 0, engine::FloatGrid(17, 17, normalisedHeight)); }

    engine::TerrainData terrain;
    engine::SceneObject water{"Water"};
    TerrainGeneration g;
};

TEST_F(LandSearch, FindsLowDryLandAndGivesUpWithAnErrorWhenThereIsNone) {
    testing_support::QuietLog log;
    EXPECT_FLOAT_EQ(TerrainGeneration::Waterlevel(), 5.0f);
    Flatten(0.3f);  // 30 m: dry and below half the height
    const std::optional<glm::vec3> p = g.RandomPositionOnLand();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->y, 0.0f);
    EXPECT_GE(p->x, 0.0f);
    EXPECT_LE(p->x, 100.0f);
    EXPECT_EQ(log.Errors(), 0);

    for (float h : {0.02f, 0.6f}) {  // under the sea; above half the height
        Flatten(h);
        engine::Log::ResetCounts();
        EXPECT_FALSE(g.RandomPositionOnLand().has_value()) << h;
        EXPECT_EQ(log.Errors(), 1);
    }
}

}  // namespace
