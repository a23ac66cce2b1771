#pragma once
// A slot for loose draggable objects: its item is its first child. An object
// dropped on an empty slot moves in; on an occupied one the two are only
// reported as a join.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

namespace inventory_ui {

class InventorySlot : public engine::Component, public engine::ui::DropHandler {
public:
    engine::SceneObject* Item() const;
    void JoinItems(engine::SceneObject& held, engine::SceneObject& dropped);

    void OnDrop(engine::ui::PointerEvent& e) override;
};

}  // namespace inventory_ui
