#pragma once
// One tile of an item panel: the kind's icon and count. A tap is reported to
// the panel; a drag carries the tile above everything and, on release over
// another panel's drop area, asks that panel to report the drop. The tile
// always goes back to its own panel: stores change only through the owners.

#include "records/ItemStats.h"
#include "records/ItemType.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace inventory_ui {

class InventoryPanel;
class ItemTooltip;

class InventoryItemView : public engine::Component,
                          public engine::ui::PointerClickHandler,
                          public engine::ui::PointerDownHandler,
                          public engine::ui::PointerUpHandler,
                          public engine::ui::BeginDragHandler,
                          public engine::ui::DragHandler,
                          public engine::ui::EndDragHandler {
public:
    engine::CallbackList<InventoryItemView&> Clicked;

    // The tile being dragged now, if any (one at a time).
    static engine::Ref<InventoryItemView> itemBeingDragged;

    records::ItemType itemType = records::ItemType::Fists;
    bool canDrag = false;
    records::ItemStats itemStats;

    InventoryPanel* ParentPanel() const;
    void SetParentPanel(InventoryPanel* panel);

    int count() const { return count_; }
    void SetCount(int value);
    bool showCount() const { return showCount_; }
    void SetShowCount(bool on);

    InventoryPanel* DragAffectedPanel() const;
    void SetDragAffectedPanel(InventoryPanel* panel);

    engine::ui::CanvasGroup* Group();
    void ItemClick();
    engine::Routine PrepareToDrag();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnPointerClick(engine::ui::PointerEvent& e) override;
    void OnPointerDown(engine::ui::PointerEvent& e) override;
    void OnPointerUp(engine::ui::PointerEvent& e) override;
    void OnBeginDrag(engine::ui::PointerEvent& e) override;
    void OnDrag(engine::ui::PointerEvent& e) override;
    void OnEndDrag(engine::ui::PointerEvent& e) override;

private:
    engine::ui::Text* CountLabel();
    // The first panel among `candidates` whose drop area holds the tile's position.
    InventoryPanel* PanelUnderTile(const std::vector<engine::Ref<engine::SceneObject>>& candidates);

    engine::Ref<InventoryPanel> parentPanel;
    engine::Ref<InventoryPanel> dragAffectedPanel;
    engine::Ref<engine::ui::Text> countLabel;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<ItemTooltip> tooltip;
    int count_ = 0;
    bool showCount_ = false;
    glm::vec3 startPosition{0.0f};
    engine::Ref<engine::Transform> startParent;
    int startIndex = 0;
    glm::vec4 rememberedColor{1.0f};
    std::optional<engine::ui::PointerEvent> lastDragEvent;
};

}  // namespace inventory_ui
