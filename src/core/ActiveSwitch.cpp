/*
 * Registers ActiveSwitch and exposes SetActive by name for widget bindings.
 */
#include "core/ActiveSwitch.h"

#include "engine/core/ClassRegistry.h"

namespace core {

ENGINE_COMPONENT(ActiveSwitch, "ActiveSwitch") { c.Method("SetActive", &ActiveSwitch::SetActive); }

}  // namespace core
