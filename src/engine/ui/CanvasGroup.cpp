/*
 * Describes the CanvasGroup component to the class registry, tying each field name to its member.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/ClassRegistry.h"

namespace engine::ui {

ENGINE_COMPONENT(CanvasGroup, "CanvasGroup") {
    c.Field("alpha", &CanvasGroup::alpha);
    c.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    c.Field("interactable", &CanvasGroup::interactable);
}

}  // namespace engine::ui
