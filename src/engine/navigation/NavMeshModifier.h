#pragma once
// Gives the static colliders of its object another navigation area than the one
// their layer gives (a road over the ground, say), so agents can be kept to it
// or off it by their area masks.

#include "engine/core/Component.h"
#include "engine/navigation/NavAreas.h"

namespace engine {

class NavMeshModifier : public Component {
public:
    int area = nav_area::Walkable;
};

}  // namespace engine
