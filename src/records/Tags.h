#pragma once
// Tag names the game looks objects up by.

#include "engine/core/Component.h"

namespace records {

class Tags : public engine::Component {
public:
    static constexpr const char* player = "Player";
    static constexpr const char* gameController = "GameController";
};

}  // namespace records
