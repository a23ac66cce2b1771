#pragma once
// A sound clip: decoded samples shared by every clip value of the same sound.
// Authored as a resource path to a .wav or .ogg file ("sounds/chop.ogg"), as a
// generated recipe ({"generate": "tone", ...}, see ClipSynth.h), or null for none.

#include "engine/audio/ClipSynth.h"
#include "engine/core/FieldCodec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClipData {
    int rate = kSynthRate;
    int channels = 1;
    std::vector<float> samples;  // interleaved

    double Seconds() const;
    // The samples converted for a device: an SDL audio format, channel count and rate.
    std::vector<std::uint8_t> Converted(std::uint16_t format, int channels, int rate) const;
};

struct AudioClip {
    std::string name;  // the resource path, or the recipe's name
    std::shared_ptr<const AudioClipData> data;

    bool IsValid() const { return data != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Length in seconds (0 for no clip).
    double Seconds() const { return data ? data->Seconds() : 0.0; }

    // Loads a .wav or .ogg file (cached by path); a missing or unreadable one logs
    // one error and yields no clip.
    static AudioClip Load(const std::string& path);
    // Makes the recipe's sound (cached); a bad recipe logs one error and yields no clip.
    static AudioClip Generate(const ClipRecipe& recipe);
};

template <>
struct FieldCodec<AudioClip> {
    static void Read(const nlohmann::json& j, AudioClip& out, ReadContext& ctx);
};

}  // namespace engine
