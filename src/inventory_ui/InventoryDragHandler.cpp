/*
 * Moves an object with the finger by hanging it under a floating parent during the drag. On
 * release, the object's parent tells whether a slot took it: a slot is expected to reparent it
 * before OnEndDrag. The static itemBeingDragged lets other code see what is in flight.
 */
#include "inventory_ui/InventoryDragHandler.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventoryDragHandler, "InventoryDragHandler") {}

engine::Ref<engine::SceneObject> InventoryDragHandler::itemBeingDragged;

engine::ui::CanvasGroup* InventoryDragHandler::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    return canvasGroup.Get();
}

engine::Transform* InventoryDragHandler::FloatingParent() {
    if (!floatingParent) {
        // Two levels above the slot that holds this object, above every slot.
        engine::Transform* above = GetTransform().Parent();
        // The climb stops early at a root, so a shallow hierarchy uses the highest ancestor it
        // has.
        for (int i = 0; i < 2 && above != nullptr && above->Parent() != nullptr; ++i) above = above->Parent();
        floatingParent = engine::Engine::Get().CreateObject("floatingParent");
        floatingParent->GetTransform().SetParent(above, false);
    }
    return &floatingParent->GetTransform();
}

void InventoryDragHandler::OnBeginDrag(engine::ui::PointerEvent&) {
    itemBeingDragged = &GetSceneObject();
    startPosition = GetTransform().Position();
    // The parent and position must be saved before SetParent below replaces the parent.
    startParent = GetTransform().Parent();
    GetTransform().SetParent(FloatingParent(), true);
    // While the object blocked raycasts, it would itself be hit under the finger instead of the
    // slot.
    if (auto* g = Group()) g->blocksRaycasts = false;
}

void InventoryDragHandler::OnDrag(engine::ui::PointerEvent& e) { GetTransform().SetPosition(glm::vec3(e.position, 0.0f)); }

void InventoryDragHandler::OnEndDrag(engine::ui::PointerEvent&) {
    itemBeingDragged = nullptr;
    if (auto* g = Group()) g->blocksRaycasts = true;
    // Still under the floating parent means that no slot took it, so the old parent is restored
    // first and then the position.
    if (GetTransform().Parent() == FloatingParent()) {
        GetTransform().SetParent(startParent.Get(), true);
        GetTransform().SetPosition(startPosition);
    }
}

}  // namespace inventory_ui
