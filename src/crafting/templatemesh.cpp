/*
 * Registers the component and its mesh field, and adds no behaviour.
 */
#include "crafting/templatemesh.h"

#include "engine/core/ClassRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace crafting {

ENGINE_COMPONENT(templatemesh, "templatemesh") { c.Field("mesh", &templatemesh::mesh); }

}  // namespace crafting
