#pragma once
// A scene utility for authors: replaces objects under it (by default its
// children tagged "Tree") by copies of a template, once, when doIt is set.

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace crafting {

class ChangeObjectToTemplate : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> objects;
    engine::Template template_;
    bool doIt = false;

    // Told of each copy with the index of the object it replaced in `objects`:
    // the copies all bear the template's name, so the index is what tells them apart.
    engine::CallbackList<int, engine::SceneObject&> Replaced;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void CollectTrees(engine::Transform& under);
};

}  // namespace crafting
