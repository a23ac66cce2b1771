#pragma once
// Settings the authoring tool keeps for scattering copies of a template over the
// terrain; nothing in the game reads them.

#include <glm/glm.hpp>

#include <string>

namespace world {

struct TerrainRand {
    int count = 1000;
    std::string templatePath;  // the object template to scatter
    glm::vec2 randomRotationX{0.0f};  // ranges of random rotation in degrees
    glm::vec2 randomRotationY{0.0f};
    glm::vec2 randomRotationZ{0.0f};
};

}  // namespace world
