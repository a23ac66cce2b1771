/*
 * Registers Sky under its name, with no fields listed.
 */
#include "world/Sky.h"

#include "engine/core/ClassRegistry.h"

namespace world {

ENGINE_COMPONENT(Sky, "Sky") {}

}  // namespace world
