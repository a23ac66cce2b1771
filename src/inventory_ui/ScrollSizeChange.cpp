/*
 * Looks up the scroll bar once, on the first frame, then zeroes its size in each late frame if one
 * was found.
 */
#include "inventory_ui/ScrollSizeChange.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Scrollbar.h"

namespace inventory_ui {

ENGINE_COMPONENT(ScrollSizeChange, "ScrollSizeChange") {}

void ScrollSizeChange::OnFirstFrame() { scrollbar.Reset(GetComponent<engine::ui::Scrollbar>()); }

void ScrollSizeChange::OnLateFrame() {
    if (scrollbar) scrollbar->size = 0.0f;
}

}  // namespace inventory_ui
