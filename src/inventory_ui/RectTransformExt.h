#pragma once
// The world-space rectangle of a widget, for telling whether a dragged tile is
// over a panel's drop area.

#include "engine/ui/RectTransform.h"

namespace inventory_ui {

struct RectTransformExt {
    static engine::ui::RectTransform::Rect GetWorldRect(engine::ui::RectTransform& rt) {
        const auto corners = rt.GetWorldCorners();
        engine::ui::RectTransform::Rect r;
        r.min = glm::vec2(corners[0]);
        r.size = glm::vec2(corners[2]) - glm::vec2(corners[0]);
        return r;
    }
};

}  // namespace inventory_ui
