#pragma once
// A scene utility for authors: replaces objects under it (by default its
// children tagged "Tree") by copies of a template, once, when doIt is set.

#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace crafting {

class ChangeObjectToTemplate : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> objects;
    engine::Template template_;
    bool doIt = false;

    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace crafting
