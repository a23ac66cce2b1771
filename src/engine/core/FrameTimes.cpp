/*
 * Counts each frame in two histograms, one for the whole run and one for the latest frames. A ring
 * of recent times tells which frame to take out of the second when a new one enters. Summaries are
 * worked out from the bins on request.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The reserved capacity is the window's length, which Add fills and then overwrites in place. At
// least one slot is needed for the modulo there.
FrameTimes::FrameTimes(int recentFrames) { window_.reserve(static_cast<size_t>(std::max(recentFrames, 1))); }

int FrameTimes::StepOf(double ms) { return std::clamp(static_cast<int>(ms / kStepMs), 0, kSteps); }

void FrameTimes::Histogram::Add(double ms, int sign) {
    const int step = StepOf(ms);
    // Adding -1 to the unsigned count wraps round to a plain subtraction.
    counts[step] += sign;
    if (step == kSteps) overflowMs += sign * ms;
    totalMs += sign * ms;
    frames += sign;
}

void FrameTimes::Add(double seconds) {
    // Rounded once, so what leaves the recent window takes away exactly what it brought.
    const double ms = static_cast<float>(std::max(seconds, 0.0) * 1000.0);
    run_.Add(ms, 1);
    recent_.Add(ms, 1);
    if (window_.size() < window_.capacity()) {
        window_.push_back(static_cast<float>(ms));
        return;
    }
    recent_.Add(window_[next_], -1);
    window_[next_] = static_cast<float>(ms);
    next_ = (next_ + 1) % window_.size();
}

void FrameTimes::Clear() {
    run_ = Histogram{};
    recent_ = Histogram{};
    // Clearing keeps the capacity, and with it the window's length.
    window_.clear();
    next_ = 0;
}

FrameTimeSummary FrameTimes::Summarize(const Histogram& h) {
    FrameTimeSummary s;
    s.frames = h.frames;
    if (h.frames <= 0) return s;
    s.meanMs = std::max(h.totalMs, 0.0) / static_cast<double>(h.frames);
    // The slowest hundredth, at least one frame, from the top bin down.
    const long long want = std::max<long long>(1, (h.frames + 99) / 100);
    long long taken = 0;
    double sum = 0.0;
    for (int step = kSteps; step >= 0 && taken < want; --step) {
        const long long n = std::min<long long>(h.counts[step], want - taken);
        if (n <= 0) continue;
        // A bin stands for its middle, so bin 167 counts as 16.75 ms; the last bin has no upper
        // end and uses its true mean.
        const double each = step == kSteps ? h.overflowMs / h.counts[step] : (step + 0.5) * kStepMs;
        sum += each * static_cast<double>(n);
        taken += n;
    }
    s.worst1PercentMs = sum / static_cast<double>(taken);
    return s;
}

}  // namespace engine
