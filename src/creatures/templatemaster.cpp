/*
 * Makes the three templates settable by field name on the "templatemaster" component; it adds no
 * behaviour of its own.
 */
#include "creatures/templatemaster.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"

namespace creatures {

ENGINE_COMPONENT(templatemaster, "templatemaster") {
    c.Field("bloodman", &templatemaster::bloodman);
    c.Field("bloodwoman", &templatemaster::bloodwoman);
    c.Field("blood", &templatemaster::blood);
}

}  // namespace creatures
