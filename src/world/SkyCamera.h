#pragma once
// Keeps the sky dome centred on the camera it sits on.

#include "engine/core/Component.h"

namespace world {

class Sky;

class SkyCamera : public engine::Component {
public:
    engine::Ref<Sky> sky;

    void OnEnable() override;
    // After everything has moved, before the camera draws.
    void OnLateFrame() override;
};

}  // namespace world
