#pragma once
// A bar for a resource such as a tree: shown by ActivateBar, hidden again
// `timer` seconds later unless shown anew.

#include "engine/core/Component.h"

namespace survival {

class HealthBarResources : public engine::Component {
public:
    float timer = 4.0f;
    engine::Ref<engine::SceneObject> bar;

    void ActivateBar();

    void OnFrame() override;

private:
    float t = 0.0f;
};

}  // namespace survival
