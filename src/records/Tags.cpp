/*
 * Registers Tags as a component with no fields to author.
 */
#include "records/Tags.h"

#include "engine/core/ClassRegistry.h"

namespace records {

ENGINE_COMPONENT(Tags, "Tags") {}

}  // namespace records
