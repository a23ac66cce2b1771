/*
 * Registers the mask component and gives its object a RectTransform once it is created.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

ENGINE_COMPONENT(RectMask, "RectMask") {}

void RectMask::OnCreate() { RectTransform::Require(GetSceneObject()); }

}  // namespace engine::ui
