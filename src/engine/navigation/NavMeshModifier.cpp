/*
 * Describes the modifier's one field, area, with the range 0 to 15.
 */
#include "engine/navigation/NavMeshModifier.h"

#include "engine/core/ClassRegistry.h"

namespace engine {

ENGINE_COMPONENT(NavMeshModifier, "NavMeshModifier") {
    c.Field("area", &NavMeshModifier::area, Within(0, nav_area::Count - 1));
}

}  // namespace engine
