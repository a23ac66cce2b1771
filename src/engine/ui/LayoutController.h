#pragma once
// A component that places or sizes the widgets below it. The layout pass calls
// ApplyLayout on each active, enabled one after its own rectangle is settled
// and before its children are (grid layouts, slider fills and handles).

namespace engine::ui {

class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void ApplyLayout() = 0;
};

}  // namespace engine::ui
