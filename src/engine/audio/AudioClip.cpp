/*
 * Turns sound files and recipes into shared, read-only float samples. A file is read, decoded by
 * its extension and cached when the clip is loaded, while a recipe is only checked then and
 * synthesized when its samples are first requested. Both use one mutex-guarded cache, kept apart
 * by a key prefix, so clips of the same sound share their samples. One SDL stream conversion
 * serves both WAV decoding and the device format.
 */
#include "engine/audio/AudioClip.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <SDL.h>
#include <nlohmann/json.hpp>
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

namespace engine {
namespace {
std::mutex cacheMutex;
// Built on first use, so it is ready even for a caller in another file's static initializer.
// Entries are not removed, so cached samples stay until exit.
std::map<std::string, std::shared_ptr<const AudioClipData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AudioClipData>> cache;
    return cache;
}

// Returns an empty vector on failure; ChunkFor and Decode both treat empty as unusable.
std::vector<std::uint8_t> Convert(const void* source, size_t bytes, SDL_AudioFormat from, int fromChannels,
                                  int fromRate, SDL_AudioFormat to, int toChannels, int toRate) {
    SDL_AudioStream* stream = SDL_NewAudioStream(from, static_cast<Uint8>(fromChannels), fromRate, to,
                                                 static_cast<Uint8>(toChannels), toRate);
    if (stream == nullptr) return {};
    std::vector<std::uint8_t> out;
    // The flush releases what the resampler still holds back; without it the end of the sound
    // would be missing.
    if (SDL_AudioStreamPut(stream, source, static_cast<int>(bytes)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
        out.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
        // Get returns the bytes written or -1, and the clamp turns that error into an empty
        // result.
        out.resize(static_cast<size_t>(std::max(0, SDL_AudioStreamGet(stream, out.data(), static_cast<int>(out.size())))));
    }
    SDL_FreeAudioStream(stream);
    return out;
}

std::optional<AudioClipData> DecodeWav(const std::vector<std::uint8_t>& bytes, std::string& why) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the memory stream itself, on failure too, so there is nothing to
    // release but the buffer.
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer,
                       &length) == nullptr) {
        why = SDL_GetError();
        return std::nullopt;
    }
    AudioClipData d;
    d.rate = wav.freq;
    d.channels = wav.channels;
    // Channels and rate stay the same, so only the sample type changes, to native float.
    const auto floats = Convert(buffer, length, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels,
                                wav.freq);
    SDL_FreeWAV(buffer);
    // The division rounds down to whole floats, and the copy below uses that size, so a stray
    // partial sample is dropped.
    d.samples.resize(floats.size() / sizeof(float));
    std::copy_n(floats.data(), d.samples.size() * sizeof(float), reinterpret_cast<std::uint8_t*>(d.samples.data()));
    return d;
}

std::optional<AudioClipData> DecodeOgg(const std::vector<std::uint8_t>& bytes, std::string& why) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    // A stream with zero frames can pass this test; Decode rejects it for having no samples.
    if (frames < 0 || pcm == nullptr) {
        why = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    AudioClipData d;
    d.rate = rate;
    d.channels = channels;
    // Frames count samples per channel: 1000 stereo frames hold 2000 interleaved values.
    d.samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
    // Dividing by 32768 maps the lowest short, -32768, to exactly -1 and keeps 32767 just under 1.
    for (size_t i = 0; i < d.samples.size(); ++i) d.samples[i] = pcm[i] / 32768.0f;
    // stb_vorbis allocates with malloc, so delete would be wrong here.
    std::free(pcm);
    return d;
}

std::optional<AudioClipData> Decode(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& why) {
    // Without a dot rfind gives npos, and the min turns that into the path's length, so ext is
    // empty instead of substr throwing. "chop.OGG" becomes ".ogg" after the lowering below.
    std::string ext = path.substr(std::min(path.size(), path.rfind('.')));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::optional<AudioClipData> d;
    if (ext == ".wav") d = DecodeWav(bytes, why);
    else if (ext == ".ogg") d = DecodeOgg(bytes, why);
    else why = "only .wav and .ogg sounds are read";
    if (d && d->samples.empty()) {
        why = "it holds no samples";
        d.reset();
    }
    return d;
}

// The cached data under `key`, made by `make` on first use (null when it fails).
template <typename Make>
std::shared_ptr<const AudioClipData> Cached(const std::string& key, Make make) {
    // The lock is held while make runs, so two threads cannot build the same sound twice. The
    // mutex is not recursive, so make must not call Cached itself.
    std::lock_guard lock(cacheMutex);
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    std::shared_ptr<const AudioClipData> data = make();
    // Failures are not stored, so a later request tries again.
    if (data) Cache()[key] = data;
    return data;
}
}  // namespace

double AudioClipData::Seconds() const {
    // Samples are interleaved, so channels divide out first: 44100 values in 2 channels at 22050
    // Hz last 1 second. The test avoids dividing by zero.
    return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / rate : 0.0;
}

std::vector<std::uint8_t> AudioClipData::Converted(std::uint16_t format, int toChannels, int toRate) const {
    return Convert(samples.data(), samples.size() * sizeof(float), AUDIO_F32SYS, channels, rate, format, toChannels,
                   toRate);
}

AudioClip AudioClip::Load(const std::string& path) {
    AudioClip clip;
    // The name is kept even when loading fails; whether the clip is valid depends on its data
    // alone.
    clip.name = path;
    clip.data_ = Cached("file:" + Resources::FullPath(path), [&]() -> std::shared_ptr<const AudioClipData> {
        auto bytes = Resources::LoadBytes(path);
        if (!bytes) return nullptr;  // already logged
        std::string why;
        auto decoded = Decode(path, *bytes, why);
        if (!decoded) {
            Log::Error("Sound '{0}' cannot be read: {1}", path, why);
            return nullptr;
        }
        return std::make_shared<const AudioClipData>(std::move(*decoded));
    });
    return clip;
}

AudioClip AudioClip::Generate(const ClipRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name.empty() ? recipe.Key() : recipe.name;
    if (const std::string problem = recipe.Problem(); !problem.empty()) {
        Log::Error("Sound '{0}' cannot be generated: {1}", clip.name, problem);
        return clip;
    }
    clip.recipe_ = std::make_shared<const ClipRecipe>(recipe);
    return clip;
}

double AudioClip::Seconds() const {
    if (data_) return data_->Seconds();
    // Uses the rounded sample count rather than the recipe's seconds, so the length agrees with
    // what Synthesize will make.
    return recipe_ ? static_cast<double>(SynthSampleCount(*recipe_)) / kSynthRate : 0.0;
}

// Made samples are not stored in the clip, so each call for a recipe takes the cache lock and
// builds its key again.
std::shared_ptr<const AudioClipData> AudioClip::Data() const {
    if (data_ || !recipe_) return data_;
    return Cached("generated:" + recipe_->Key(), [&] {
        // The default rate and channel count already match Synthesize's mono output at kSynthRate.
        AudioClipData d;
        d.samples = Synthesize(*recipe_);
        return std::make_shared<const AudioClipData>(std::move(d));
    });
}

void FieldCodec<AudioClip>::Read(const nlohmann::json& j, AudioClip& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = AudioClip();
        return;
    }
    if (j.is_object()) {
        ClipRecipe recipe;
        FieldCodec<ClipRecipe>::Read(j, recipe, ctx);
        // Generate would only log a bad recipe; testing here also reports it through the read
        // context.
        if (const std::string problem = recipe.Problem(); !problem.empty()) ctx.Fail(problem);
        out = AudioClip::Generate(recipe);
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound path, a generated sound or null");
    const std::string path = j.get<std::string>();
    if (!Resources::Exists(path)) ctx.Fail("no sound '" + path + "'");
    out = AudioClip::Load(path);
    if (!out) ctx.Fail("sound '" + path + "' cannot be read");
}

}  // namespace engine
