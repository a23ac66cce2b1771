#pragma once
// A developer's shortcut (--dev only): B puts a boar and N a wolf a few steps
// ahead of the player, side on, for trying out hunting without waiting for
// one to come by.

#include "engine/core/Component.h"

#include <string>

namespace creatures {

class AnimalDevShortcut : public engine::Component {
public:
    float ahead = 7.0f;

    void OnFrame() override;

private:
    void Place(const std::string& kind, float side);
};

}  // namespace creatures
