#pragma once
// A loose draggable object for slots: while dragged it floats above its slots
// and lets pointer hits through, so the slot under the finger takes the drop;
// when no slot takes it, it goes back where it was.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

namespace engine::ui {
class CanvasGroup;
}

namespace inventory_ui {

class InventoryDragHandler : public engine::Component,
                             public engine::ui::BeginDragHandler,
                             public engine::ui::DragHandler,
                             public engine::ui::EndDragHandler {
public:
    // The object being dragged now, shared by all handlers.
    static engine::Ref<engine::SceneObject> itemBeingDragged;

    void OnBeginDrag(engine::ui::PointerEvent& e) override;
    void OnDrag(engine::ui::PointerEvent& e) override;
    void OnEndDrag(engine::ui::PointerEvent& e) override;

private:
    engine::ui::CanvasGroup* Group();
    engine::Transform* FloatingParent();

    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::Transform> startParent;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::SceneObject> floatingParent;
};

}  // namespace inventory_ui
