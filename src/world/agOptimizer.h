#pragma once
// The distance activator: it keeps the scene's objects tagged `tag` switched on
// within a horizontal radius of itself and off beyond it (`dist` is the radius
// squared: 100 m is 10000). It looks at `steps` of them a frame, round the list,
// so each is looked at again every list length / steps frames. The list is made
// on the first frame.

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace world {

class agOptimizer : public engine::Component {
public:
    std::string tag;
    float dist = 10000.0f;
    int steps = 10;

    // The objects it switches (gone ones stay in the list as none).
    const std::vector<engine::Ref<engine::SceneObject>>& Objects() const { return list_; }
    int Switched() const { return switched_; }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> list_;
    int x = 0;
    float dx = 0.0f, dy = 0.0f, d = 0.0f;
    int switched_ = 0;  // switches made, on and off
};

// A holder with no settings and nothing to do: a place in a scene for others to find.
class optimizer : public engine::Component {};

}  // namespace world
