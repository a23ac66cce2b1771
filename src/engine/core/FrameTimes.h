#pragma once
// Frame-time statistics: the mean and the worst 1% (the mean of the slowest
// hundredth of frames, which is what a player feels as stutter), for a whole
// run and for the last few seconds. Kept as histograms of tenth-of-a-millisecond
// steps, so an hours-long run costs no more memory than a short one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct FrameTimeSummary {
    long long frames = 0;
    double meanMs = 0.0;
    double worst1PercentMs = 0.0;
};

class FrameTimes {
public:
    // `recentFrames`: how many of the latest frames Recent() covers.
    explicit FrameTimes(int recentFrames = 600);

    void Add(double seconds);
    void Clear();
    FrameTimeSummary Run() const { return Summarize(run_); }
    FrameTimeSummary Recent() const { return Summarize(recent_); }

private:
    static constexpr double kStepMs = 0.1;
    static constexpr int kSteps = 2500;  // up to 250 ms; longer frames are kept exactly in the last bin

    struct Histogram {
        std::array<std::uint32_t, kSteps + 1> counts{};
        double overflowMs = 0.0;  // sum of the frames in the last bin
        double totalMs = 0.0;
        long long frames = 0;
        void Add(double ms, int sign);
    };
    static int StepOf(double ms);
    static FrameTimeSummary Summarize(const Histogram& h);

    Histogram run_, recent_;
    std::vector<float> window_;  // the recent frames in milliseconds, oldest at next_
    std::size_t next_ = 0;
};

}  // namespace engine
