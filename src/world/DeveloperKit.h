#pragma once
// Tools for trying out the world by hand or from an input file, only with the
// --dev switch: G hands over an axe, a fishing rod and one of each seed;
// 1, 2 and 3 take the axe, the rod or the fists in hand.

#include "engine/core/Component.h"

namespace world {

class DeveloperKit : public engine::Component {
public:
    void OnFrame() override;
};

}  // namespace world
