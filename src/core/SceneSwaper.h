#pragma once
// Goes on to the next scene of the build list, and from the last back to the first.

#include "engine/core/Component.h"

namespace core {

class SceneSwaper : public engine::Component {
public:
    void NextScene();

    void OnCreate() override;

private:
    int curScene = 0;  // build number of the scene it was created in
};

}  // namespace core
