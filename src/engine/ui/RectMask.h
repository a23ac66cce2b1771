#pragma once
// Clips the widgets of its branch (itself included) to its own rectangle,
// for drawing and for pointer hits: a scrolling list shows only its window.

#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
public:
    void OnCreate() override;
};

}  // namespace engine::ui
