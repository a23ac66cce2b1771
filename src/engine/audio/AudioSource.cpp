/*
 * Tracks each sound as a mixer voice plus an end time on the real-time clock. Starting a sound
 * sets its end from the clip's length whether or not a voice was obtained. Each frame then drops
 * sounds whose end has passed and sends volume changes to the rest.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"

#include <limits>

namespace engine {

ENGINE_COMPONENT(AudioSource, "AudioSource") {
    c.Field("clip", &AudioSource::clip);
    c.Field("volume", &AudioSource::volume);
    c.Field("loop", &AudioSource::loop);
    c.Field("playOnCreate", &AudioSource::playOnCreate);
    c.Field("pitch", &AudioSource::pitch);
    c.Method("Play", &AudioSource::Play);
    c.Method("Stop", &AudioSource::Stop);
}

namespace {
double Now() { return Time::State().realtime; }
}  // namespace

AudioSource::Sound AudioSource::Start(const AudioClip& what, float volumeScale, bool looping) const {
    Sound s;
    // The voice may be empty, which later Stop and SetVolume calls ignore.
    s.voice = Audio::Play(what, volume * volumeScale, looping);
    // Infinity lets a looping sound go through the same end-time comparisons without ever passing
    // them.
    s.endsAt = looping ? std::numeric_limits<double>::infinity() : Now() + what.Seconds();
    s.volumeScale = volumeScale;
    return s;
}

void AudioSource::Play() {
    // Stopping comes before the checks, so Play on a disabled source or with no clip still ends
    // the current sound.
    if (main_) Audio::Stop(main_->voice);
    main_.reset();
    if (!IsActiveAndEnabled() || !clip) return;
    main_ = Start(clip, 1.0f, loop);
    heardVolume_ = volume;
}

void AudioSource::Stop() {
    if (main_) Audio::Stop(main_->voice);
    main_.reset();
    for (const Sound& s : oneShots_) Audio::Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& other, float volumeScale) {
    if (!IsActiveAndEnabled() || !other) return;
    oneShots_.push_back(Start(other, volumeScale, false));
}

bool AudioSource::IsPlaying() const { return main_ && Now() < main_->endsAt; }

void AudioSource::OnEnable() {
    if (playOnCreate && !playedOnCreate_) {
        // Set once and not cleared, so enabling the source again does not replay the clip.
        playedOnCreate_ = true;
        Play();
    }
}

void AudioSource::OnFrame() {
    // Sounds end by our clock, so a device that lags or runs ahead cannot disagree with IsPlaying.
    const double now = Now();
    if (main_ && now >= main_->endsAt) {
        Audio::Stop(main_->voice);
        main_.reset();
    }
    std::erase_if(oneShots_, [now](const Sound& s) {
        if (now < s.endsAt) return false;
        // The device may still be playing the tail, so its channel is freed along with the entry.
        Audio::Stop(s.voice);
        return true;
    });
    if (volume != heardVolume_) {
        heardVolume_ = volume;
        if (main_) Audio::SetVolume(main_->voice, volume);
        // One-shots keep their own scale: volume 0.5 with scale 0.4 plays at 0.2.
        for (const Sound& s : oneShots_) Audio::SetVolume(s.voice, volume * s.volumeScale);
    }
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
