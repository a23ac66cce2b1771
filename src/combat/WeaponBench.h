#pragma once
// The weapons test scene's buttons: equip a kind or be given one, by the
// kind's name, as the hot bar and the loot button do in the game.

#include "engine/core/Component.h"

#include <string>

namespace combat {

class WeaponBench : public engine::Component {
public:
    void Equip(const std::string& kind);
    void Give(const std::string& kind);
};

}  // namespace combat
