#pragma once
// A caught fish shown in the world: it goes after `destroyTimer` seconds of play.

#include "engine/core/Component.h"

namespace combat {

class FishItem : public engine::Component {
public:
    float destroyTimer = 10.0f;

    void OnFrame() override;
};

}  // namespace combat
