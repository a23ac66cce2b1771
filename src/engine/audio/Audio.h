#pragma once
// The sound device, shared by every audio source. It opens on first use; when
// no real device opens it tries SDL's silent "dummy" driver, and when nothing
// opens the game runs silent after one warning. Sources keep their own time,
// so game logic does not depend on whether anything is heard.

#include "engine/audio/AudioClip.h"

#include <string>

namespace engine {

// One playing sound. Stale voices (their channel since reused) are ignored.
struct Voice {
    int channel = -1;
    unsigned long long ticket = 0;
};

class Audio {
public:
    // Opens the device if not tried yet; false when the game is silent.
    static bool HasDevice();
    // The SDL driver in use ("" when silent).
    static std::string DriverName();

    // Starts the clip at `volume` (0..1); an empty voice when nothing can be heard.
    static Voice Play(const AudioClip& clip, float volume, bool loop);
    static void Stop(const Voice& voice);
    static void SetVolume(const Voice& voice, float volume);

    // Closes the device; the next use opens it again.
    static void Close();
    // Without the device the game stays silent (a muted run; tests of both paths).
    static void SetDeviceAllowed(bool allowed);
};

}  // namespace engine
