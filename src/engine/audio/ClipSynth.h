#pragma once
// Clips made in code, for sounds the game has no file for yet:
//     {"generate": "footstep", "seconds": 0.18, "frequency": 600, "volume": 0.5, "seed": 2}
// "click" a short decaying ping, "tone" a steady sine, "noise" a burst of white
// noise, "footstep" low-passed noise with a quick thud-like decay, "pulse"
// low-passed noise beating `frequency` times a second (a rotor's chop, a motor's
// putter; a whole number of beats loops without a seam); "hum" a low engine drone
// and "siren" a rising and falling wail, both made to loop without a seam.

#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace engine {

struct ClipRecipe {
    std::string generate;    // click, tone, noise, footstep, pulse, hum or siren
    float seconds = 0.1f;
    float frequency = 0.0f;  // pitch of clicks and tones, cut-off of footsteps, beats of pulses; 0 = the kind's own
    float volume = 0.5f;     // peak level, 0..1
    int seed = 1;            // noise varies by seed, so footsteps can differ
    std::string name;        // "" = named after the recipe

    static void DescribeRecord(RecordBuilder<ClipRecipe>& r);
    // "" when the recipe can be made, else what is wrong with it.
    std::string Problem() const;
    // A name that is the same for the same sound.
    std::string Key() const;
};

constexpr int kSynthRate = 22050;

// Mono samples at kSynthRate, peaking at the recipe's volume.
std::vector<float> Synthesize(const ClipRecipe& recipe);
// How many samples Synthesize makes.
size_t SynthSampleCount(const ClipRecipe& recipe);

}  // namespace engine
