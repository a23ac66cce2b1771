#pragma once
// A developer's shortcut (--dev only): B puts a boar a few steps ahead of the
// player, for trying out hunting without waiting for one to come by.

#include "engine/core/Component.h"

#include <string>

namespace creatures {

class AnimalDevShortcut : public engine::Component {
public:
    std::string kind = "BotBoar";
    float ahead = 3.0f;

    void OnFrame() override;
};

}  // namespace creatures
