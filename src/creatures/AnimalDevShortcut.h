#pragma once
// A developer's shortcut (--dev only) for trying out hunting without waiting
// for an animal to come by: H puts a boar facing the player within a swing's
// reach ahead, V a boar and N a wolf a few steps ahead, side on (M is the map).

#include "engine/core/Component.h"

#include <string>

namespace creatures {

class AnimalDevShortcut : public engine::Component {
public:
    float reach = 1.6f;  // H's boar
    float ahead = 7.0f;  // M's and N's

    void OnFrame() override;

private:
    void Place(const std::string& kind, float forward, float side, bool facing);
};

}  // namespace creatures
