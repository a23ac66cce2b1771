// Frame-time statistics: the mean and the worst 1% over a run and over the latest frames.
#include "engine/core/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds made-up frame lengths to engine::FrameTimes and compares its summaries with figures worked
// out by hand. Rows of Stretch describe a run in milliseconds, while Add takes seconds, so the
// loop converts them.
struct Stretch {
    int frames;
    double ms;
};

TEST(FrameTimes, MeanAndWorstHundredthOfTheFrames) {
    struct Case {
        const char* name;
        std::vector<Stretch> stretches;
        double mean, worst;
    };
    // For one stutter in a hundred the mean is (99 * 10 + 100) / 100 = 10.9, and the worst
    // hundredth is that single frame.
    const Case cases[] = {
        {"steady", {{100, 10.0}}, 10.0, 10.0},
        {"one stutter in a hundred", {{99, 10.0}, {1, 100.0}}, 10.9, 100.0},
        {"ten stalls past the histogram in a thousand", {{990, 10.0}, {10, 300.0}}, 12.9, 300.0},
        {"fewer than a hundred frames: the worst one", {{9, 10.0}, {1, 40.0}}, 13.0, 40.0},
    };
    for (const Case& c : cases) {
        engine::FrameTimes t;
        for (const Stretch& r : c.stretches) {
            for (int i = 0; i < r.frames; ++i) t.Add(r.ms / 1000.0);
        }
        const engine::FrameTimeSummary s = t.Run();
        EXPECT_NEAR(s.meanMs, c.mean, 1e-3) << c.name;
        EXPECT_NEAR(s.worst1PercentMs, c.worst, 0.06) << c.name;  // histogram steps of 0.1 ms
    }
}

TEST(FrameTimes, RecentCoversOnlyTheLatestFrames) {
    // The window holds ten frames, so the ten of 10 ms push out those of 50 ms. The whole run
    // still averages (500 + 100) / 20 = 30 ms.
    engine::FrameTimes t(10);
    for (int i = 0; i < 10; ++i) t.Add(0.050);
    for (int i = 0; i < 10; ++i) t.Add(0.010);
    EXPECT_EQ(t.Recent().frames, 10);
    EXPECT_NEAR(t.Recent().meanMs, 10.0, 1e-3);
    EXPECT_NEAR(t.Recent().worst1PercentMs, 10.0, 0.06);
    EXPECT_EQ(t.Run().frames, 20);
    EXPECT_NEAR(t.Run().meanMs, 30.0, 1e-3);
    EXPECT_NEAR(t.Run().worst1PercentMs, 50.0, 0.06);
    t.Clear();
    EXPECT_EQ(t.Run().frames, 0);
    EXPECT_EQ(t.Recent().meanMs, 0.0);
}

}  // namespace
