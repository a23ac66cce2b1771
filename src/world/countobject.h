#pragma once
// An authoring helper placed on a parent of many copies (fence posts, rocks):
// `oneshot` thins them out, destroying every fourth one named Name2destroy (the
// 2nd, 6th, 10th, ... of the object and its children in hierarchy order);
// `boxadd` gives each one of that name a box collider of `boxsize` about `height`,
// a trigger or not. Each switch does its work once, on the next frame, and clears.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace world {

class countobject : public engine::Component {
public:
    bool oneshot = false;
    bool boxadd = false;
    std::string Name2destroy;
    bool IsTrigger = false;
    glm::vec3 boxsize{1.0f};
    glm::vec3 height{0.0f};  // the collider's centre

    // The object and its children, depth first, as the last pass found them.
    std::vector<engine::Ref<engine::Transform>> template_;
    int count = 0;

    void OnFrame() override;

private:
    void Collect();
};

}  // namespace world
