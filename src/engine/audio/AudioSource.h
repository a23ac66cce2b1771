#pragma once
// A sound on a scene object. Whether it is playing follows the clip's length in
// real time (sound keeps going while the game is paused), heard or not, so game
// logic behaves the same on a silent machine.

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <optional>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;  // 0..1, also scales one-shots; followed while playing
    bool loop = false;
    bool playOnCreate = false;  // plays when first enabled
    float pitch = 1.0f;         // authored, not applied yet

    // Starts `clip` from its beginning (again, if it was playing). A disabled source does not play.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `other` once beside the clip, which keeps playing.
    void PlayOneShot(const AudioClip& other, float volumeScale = 1.0f);
    // Whether the source's own clip is playing (one-shots do not count).
    bool IsPlaying() const;

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Sound {
        Voice voice;
        double endsAt = 0.0;  // real time; a looping clip never ends
        float volumeScale = 1.0f;
    };
    Sound Start(const AudioClip& what, float volumeScale, bool looping) const;

    std::optional<Sound> main_;
    std::vector<Sound> oneShots_;
    float heardVolume_ = 1.0f;
    bool playedOnCreate_ = false;
};

}  // namespace engine
