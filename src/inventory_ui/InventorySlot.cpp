/*
 * Accepts a drop by reading the dragged object from InventoryDragHandler's shared reference rather
 * than from the event, then takes it in as a child or, if the slot has one already, logs the pair.
 */
#include "inventory_ui/InventorySlot.h"

#include "engine/core/ClassRegistry.h"
#include "engine/log/Log.h"
#include "inventory_ui/InventoryDragHandler.h"

namespace inventory_ui {

ENGINE_COMPONENT(InventorySlot, "InventorySlot") {}

engine::SceneObject* InventorySlot::Item() const {
    const auto& children = GetTransform().Children();
    // Further children are ignored; an empty slot gives null.
    return children.empty() ? nullptr : &children.front()->GetSceneObject();
}

void InventorySlot::JoinItems(engine::SceneObject& held, engine::SceneObject& dropped) {
    engine::Log::Debug("Do join of {0} + {1}", held.name, dropped.name);
}

void InventorySlot::OnDrop(engine::ui::PointerEvent&) {
    engine::SceneObject* dragged = InventoryDragHandler::itemBeingDragged.Get();
    if (dragged == nullptr) return;
    if (engine::SceneObject* held = Item()) {
        JoinItems(*held, *dragged);
        // Leaving here keeps the dragged object's parent unchanged.
        return;
    }
    engine::Log::Debug("itemBeingDragged - {0}", dragged->name);
    dragged->GetTransform().SetParent(&GetTransform(), true);
}

}  // namespace inventory_ui
