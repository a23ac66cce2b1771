#pragma once
// On a building template: names the mesh that stands for the whole piece, which
// the placing ghost copies.

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace crafting {

class templatemesh : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> mesh;
};

}  // namespace crafting
