/*
 * Plays clips through SDL_mixer on one process-wide device that opens lazily and remembers a
 * failed attempt. A clip's samples are converted to the device format once and cached as a chunk,
 * which then plays on the first idle channel under a new ticket. The returned voice holds that
 * channel and ticket, and later stop or volume calls act only while both still match. Closing
 * drops chunks and tickets together, so older voices go stale.
 */
#include "engine/audio/Audio.h"

#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace engine {
namespace {
constexpr int kChannels = 32;

struct Chunk {
    std::shared_ptr<const AudioClipData> data;  // kept while the chunk may play it
    std::vector<std::uint8_t> pcm;               // in the device's format
    Mix_Chunk* chunk = nullptr;
};

struct Device {
    bool tried = false;
    bool open = false;
    bool allowed = true;
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    // The ticket last issued on each channel, 0 for none. Shut clears these but not lastTicket, so
    // a voice from before a reopen cannot match a later sound on the same channel.
    std::vector<unsigned long long> tickets = std::vector<unsigned long long>(kChannels, 0);
    unsigned long long lastTicket = 0;
    std::map<const AudioClipData*, Chunk> chunks;

    // This runs at static destruction, when SDL may already have quit; the mixer calls are skipped
    // then.
    ~Device() {
        if (SDL_WasInit(SDL_INIT_AUDIO) != 0) Shut();
    }

    bool TryOpen() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        // Undoes the init above, so a second attempt can start the subsystem with another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }

    bool Open() {
        if (tried) return open;
        // Set before the outcome is known, so a failed or disallowed open is not repeated until
        // Shut clears it.
        tried = true;
        if (!allowed) return false;
        open = TryOpen();
        if (!open) {
            // Copied now because the second attempt can overwrite SDL's error text.
            const std::string why = SDL_GetError();
            const char* asked = std::getenv("SDL_AUDIODRIVER");
            if (asked == nullptr || std::string(asked) != "dummy") {
                // Override priority is needed for the hint to win over an SDL_AUDIODRIVER
                // environment variable.
                SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
                open = TryOpen();
            }
            if (open) Log::Warning("No sound device could be opened ({0}); sound is off", why);
            else Log::Warning("No sound device could be opened ({0}); the game runs silent", why);
        }
        if (!open) return false;
        // The device may differ from what was asked for, and ChunkFor converts to these values.
        Mix_QuerySpec(&rate, &format, &channels);
        Mix_AllocateChannels(kChannels);
        return true;
    }

    void Shut() {
        if (open) {
            // Channels halt first because they read the chunks. The sample bytes belong to the pcm
            // vectors and go only with chunks.clear().
            Mix_HaltChannel(-1);
            for (auto& [key, c] : chunks) Mix_FreeChunk(c.chunk);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        chunks.clear();
        std::fill(tickets.begin(), tickets.end(), 0);
        open = false;
        tried = false;
    }

    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClipData>& data) {
        auto it = chunks.find(data.get());
        if (it != chunks.end()) return it->second.chunk;
        Chunk c;
        // Holding the data keeps its address from being reused by another clip, which would then
        // find this entry by pointer.
        c.data = data;
        c.pcm = data->Converted(format, channels, rate);
        if (c.pcm.empty()) return nullptr;
        // The chunk points into pcm without copying. Moving the vector into the map keeps its heap
        // buffer, so the pointer stays valid.
        c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
        if (c.chunk == nullptr) return nullptr;
        return chunks.emplace(data.get(), std::move(c)).first->second.chunk;
    }

    bool Owns(const Voice& v) const {
        return open && v.channel >= 0 && v.channel < kChannels && v.ticket != 0 && tickets[v.channel] == v.ticket;
    }
};

Device& TheDevice() {
    static Device device;
    return device;
}

// Adding 0.5 rounds to nearest: 0.7 * 128 + 0.5 = 90.1 gives 90.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

bool Audio::HasDevice() { return TheDevice().Open(); }

std::string Audio::DriverName() {
    const char* name = HasDevice() ? SDL_GetCurrentAudioDriver() : nullptr;
    return name != nullptr ? name : "";
}

Voice Audio::Play(const AudioClip& clip, float volume, bool loop) {
    Device& d = TheDevice();
    if (!clip || !d.Open()) return {};
    Mix_Chunk* chunk = d.ChunkFor(clip.Data());
    if (chunk == nullptr) return {};
    // Pick the channel ourselves so its volume is set before the first sample mixes.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_Playing(ch) != 0) continue;
        Mix_Volume(ch, MixVolume(volume));
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return {};
        // Incrementing first makes the first ticket 1, leaving 0 to mean none.
        d.tickets[ch] = ++d.lastTicket;
        return Voice{ch, d.tickets[ch]};
    }
    return {};  // every channel busy: this one goes unheard
}

void Audio::Stop(const Voice& voice) {
    Device& d = TheDevice();
    if (!d.Owns(voice)) return;
    Mix_HaltChannel(voice.channel);
    d.tickets[voice.channel] = 0;
}

void Audio::SetVolume(const Voice& voice, float volume) {
    if (TheDevice().Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}

void Audio::Close() { TheDevice().Shut(); }

void Audio::SetDeviceAllowed(bool allowed) {
    Device& d = TheDevice();
    if (d.allowed == allowed) return;
    d.Shut();
    d.allowed = allowed;
}

}  // namespace engine
