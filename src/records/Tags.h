#pragma once
// Tag names the game looks objects up by.

#include "engine/core/Component.h"

namespace records {

class Tags : public engine::Component {
public:
    static constexpr const char* player = "Player";
    static constexpr const char* gameController = "GameController";
    static constexpr const char* tree = "Tree";  // a trunk that can be felled
};

}  // namespace records
