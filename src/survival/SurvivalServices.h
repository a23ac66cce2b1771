#pragma once
// The scene objects survival reaches by their names, as services.

#include "services/GameServices.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace survival {

// The water surface the player's swimming is measured from, when the swimming
// controller is not given one: the object its waterObjectName names.
struct WaterSurface : services::Key<engine::SceneObject> {};

}  // namespace survival
