#pragma once
// The HUD's coin balance: the player's coins, written into its text when they change.

#include "engine/core/Component.h"

#include <string>

namespace shop {

class CoinCounter : public engine::Component {
public:
    std::string format = "{0}";

    void OnFrame() override;

private:
    int shown_ = -1;
};

}  // namespace shop
