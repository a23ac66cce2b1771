#pragma once
// A gentle rocking about the object's own x axis (a moored hull, a hanging sign):
// sin(time) / 30 degrees a frame, scaled with the game's time.
#include "engine/core/Component.h"

namespace world {

class rotate : public engine::Component {
public:
    void OnFrame() override;
};

}  // namespace world
