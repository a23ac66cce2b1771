#pragma once
// Loads a named scene on its first frame (the reload of the game goes through it).

#include "engine/core/Component.h"

#include <string>

namespace core {

class SceneLoader : public engine::Component {
public:
    std::string sceneNameToLoad;

    void OnFirstFrame() override;
};

}  // namespace core
