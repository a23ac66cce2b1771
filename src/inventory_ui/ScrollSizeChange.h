#pragma once
// Keeps the scroll bar on its object at a handle size of zero, whatever the
// scrolled content sets it to during the frame.

#include "engine/core/Component.h"

namespace engine::ui {
class Scrollbar;
}

namespace inventory_ui {

class ScrollSizeChange : public engine::Component {
public:
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    engine::Ref<engine::ui::Scrollbar> scrollbar;
};

}  // namespace inventory_ui
