/*
 * Makes mono sound samples from a short recipe. Problem checks the recipe and says what is wrong
 * in words, Key names the sound by the values that shape it, and Synthesize fills a buffer sample
 * by sample, then scales it so the loudest sample sits at the recipe's volume. Synthesize does no
 * checking of its own, so a recipe should pass Problem first: the length is used as a divisor, and
 * an unlisted kind falls through to the footstep branch.
 */
#include "engine/audio/ClipSynth.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace engine {

void ClipRecipe::DescribeRecord(RecordBuilder<ClipRecipe>& r) {
    r.Field("generate", &ClipRecipe::generate);
    r.Field("seconds", &ClipRecipe::seconds);
    r.Field("frequency", &ClipRecipe::frequency);
    r.Field("volume", &ClipRecipe::volume);
    r.Field("seed", &ClipRecipe::seed);
    r.Field("name", &ClipRecipe::name);
}

std::string ClipRecipe::Problem() const {
    if (generate != "click" && generate != "tone" && generate != "noise" && generate != "footstep" &&
        generate != "pulse" && generate != "hum" && generate != "siren") {
        return "unknown generated sound '" + generate + "' (click, tone, noise, footstep, pulse, hum or siren)";
    }
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(seconds > 0.0f && seconds <= 30.0f)) return "seconds must be above 0 and at most 30";
    if (!(volume >= 0.0f && volume <= 1.0f)) return "volume must be between 0 and 1";
    if (!(frequency >= 0.0f && frequency < kSynthRate / 2)) return "frequency must be between 0 and 11025";
    return "";
}

// The clip's own name is left out, so two recipes that differ only in name share one key.
std::string ClipRecipe::Key() const {
    return fmt::format("{}:{}s:{}Hz:{}:{}", generate, seconds, frequency, volume, seed);
}

size_t SynthSampleCount(const ClipRecipe& r) {
    // 0.18 seconds gives 3969 samples; the minimum of one keeps a tiny length from giving an empty
    // buffer.
    return std::max<size_t>(1, static_cast<size_t>(std::lround(r.seconds * kSynthRate)));
}

std::vector<float> Synthesize(const ClipRecipe& r) {
    const size_t count = SynthSampleCount(r);
    std::vector<float> out(count);
    std::mt19937 rng(static_cast<unsigned>(r.seed));
    std::uniform_real_distribution<float> white(-1.0f, 1.0f);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    const float edge = 0.005f;  // fade in and out, so no clip starts or ends with a crack
    // Both carry over from one sample to the next, so the samples must be made in order.
    float low = 0.0f;
    float phase = 0.0f;
    // A looping clip holds whole cycles, so its end meets its start.
    const auto whole = [&](float hz) { return std::max(1.0f, std::round(hz * r.seconds)) / r.seconds; };

    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSynthRate;
        const float fade = std::min({1.0f, t / edge, (r.seconds - t) / edge});
        float s = 0.0f;
        if (r.generate == "tone") {
            s = std::sin(twoPi * (r.frequency > 0 ? r.frequency : 440.0f) * t) * fade;
        } else if (r.generate == "click") {
            const float f = r.frequency > 0 ? r.frequency : 1800.0f;
            s = (std::sin(twoPi * f * t) + 0.3f * white(rng)) * std::exp(-t / (r.seconds * 0.2f)) *
                std::min(1.0f, t / 0.0005f);
        } else if (r.generate == "hum") {
            // 55 Hz for 0.5 seconds is 27.5 cycles, rounded to 28, so the hum sounds at 56 Hz; its
            // harmonics are whole multiples and close as well.
            const float f = whole(r.frequency > 0 ? r.frequency : 55.0f);
            const float throb = 0.8f + 0.2f * std::sin(twoPi * whole(7.0f) * t);
            s = throb * (std::sin(twoPi * f * t) + 0.5f * std::sin(twoPi * 2.0f * f * t) +
                         0.25f * std::sin(twoPi * 3.0f * f * t));
        } else if (r.generate == "siren") {
            // One rise and fall over the clip, from the frequency to 1.6 times it; the pitch's
            // mean is a whole number of cycles, so the phase comes round where it began.
            const float f = r.frequency > 0 ? r.frequency : 600.0f;
            const float sweep = 0.5f - 0.5f * std::cos(twoPi * t / r.seconds);
            // The sweep averages one half, so the pitch averages 1.3 times the base; that average
            // is rounded to whole cycles, then divided back.
            const float mean = whole(f * 1.3f) / 1.3f;
            phase += twoPi * mean * (1.0f + 0.6f * sweep) / kSynthRate;
            s = std::sin(phase) + 0.3f * std::sin(3.0f * phase);
        } else if (r.generate == "noise") {
            s = white(rng) * fade * (1.0f - 0.5f * t / r.seconds);
        } else if (r.generate == "pulse") {
            // Each beat a sharp rise and a decay over low-passed noise.
            const float beats = r.frequency > 0 ? r.frequency : 8.0f;
            // How far the current beat has run, from 0 to 1: at 8 beats a second, t = 0.3 is 2.4
            // beats, giving 0.4.
            const float beat = t * beats - std::floor(t * beats);
            const float a = 1.0f - std::exp(-twoPi * 400.0f / kSynthRate);
            low += a * (white(rng) - low);
            s = low * (0.25f + std::exp(-beat * 5.0f)) * fade;
        } else {  // footstep: a one-pole low-pass over noise, decaying fast
            const float cutoff = r.frequency > 0 ? r.frequency : 700.0f;
            const float a = 1.0f - std::exp(-twoPi * cutoff / kSynthRate);
            low += a * (white(rng) - low);
            s = low * std::min(1.0f, t / 0.003f) * std::exp(-t / (r.seconds * 0.25f)) * std::min(1.0f, (r.seconds - t) / edge);
        }
        out[i] = s;
    }
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    // An all-zero buffer stays as it is, since dividing by its peak would give NaN.
    if (peak > 0.0f) {
        for (float& s : out) s *= r.volume / peak;
    }
    return out;
}

}  // namespace engine
