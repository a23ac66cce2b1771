#pragma once
// The keys of the services combat wires that their class does not name.

#include "services/GameServices.h"

namespace engine {
class AudioSource;
}

namespace combat {

// The marker a flare gun's hit leaves (the object names::kGlobalFire).
struct FlareMarker : services::Key<engine::SceneObject> {};
// A trap's snap (the sound object names::kSoundTrap).
struct TrapSound : services::Key<engine::AudioSource> {};

}  // namespace combat
