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

class AudioClip {
public:
    std::string name;  // the resource path, or the recipe's name

    bool IsValid() const { return data_ != nullptr || recipe_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Length in seconds (0 for no clip), known without making the samples.
    double Seconds() const;
    // The samples (null for no clip). A file's are decoded when it loads; a generated
    // clip's are made the first time they are asked for (when the sound device first
    // plays it), so a run that plays nothing never spends memory on them.
    std::shared_ptr<const AudioClipData> Data() const;

    // Loads a .wav or .ogg file (cached by path); a missing or unreadable one logs
    // one error and yields no clip.
    static AudioClip Load(const std::string& path);
    // Makes the recipe's sound (cached); a bad recipe logs one error and yields no clip.
    static AudioClip Generate(const ClipRecipe& recipe);

private:
    std::shared_ptr<const AudioClipData> data_;
    std::shared_ptr<const ClipRecipe> recipe_;
};

template <>
struct FieldCodec<AudioClip> {
    static void Read(const nlohmann::json& j, AudioClip& out, ReadContext& ctx);
};

}  // namespace engine
