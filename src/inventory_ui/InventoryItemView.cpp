/*
 * Carries one tile through a tap or a drag. OnBeginDrag lifts the tile to the root of the
 * hierarchy, OnDrag moves it with the pointer and looks for a panel below it, OnFrame checks that
 * choice between pointer events, and OnEndDrag hands the tile to the chosen panel and then puts it
 * back. All tiles share the static itemBeingDragged, which tells them who is in the air. The
 * chosen panel changes only through SetDragAffectedPanel, which also keeps the panels' highlight
 * colours right.
 */
#include "inventory_ui/InventoryItemView.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "inventory_ui/InventoryPanel.h"
#include "inventory_ui/ItemTooltip.h"
#include "inventory_ui/RectTransformExt.h"

#include <string>

namespace inventory_ui {

ENGINE_COMPONENT(InventoryItemView, "InventoryItemView") {
    c.Field("canDrag", &InventoryItemView::canDrag);
    c.Method("ItemClick", &InventoryItemView::ItemClick);
}

engine::Ref<InventoryItemView> InventoryItemView::itemBeingDragged;

namespace {
constexpr glm::vec4 kHighlight{0.0f, 0.0f, 0.0f, 0.3f};

// The panel's drop area holds the point.
bool DropAreaHolds(InventoryPanel& panel, glm::vec2 point) {
    // Without a highlight image a panel has no drop area, so it can't become a drop target.
    if (!panel.highlightImage) return false;
    auto* rt = panel.highlightImage->GetComponent<engine::ui::RectTransform>();
    return rt != nullptr && RectTransformExt::GetWorldRect(*rt).Contains(point);
}
}  // namespace

InventoryPanel* InventoryItemView::ParentPanel() const { return parentPanel.Get(); }
void InventoryItemView::SetParentPanel(InventoryPanel* panel) { parentPanel = panel; }
InventoryPanel* InventoryItemView::DragAffectedPanel() const { return dragAffectedPanel.Get(); }

void InventoryItemView::OnCreate() {
    if (auto* g = Group()) g->blocksRaycasts = true;
    // Every tile explains itself on a long press.
    tooltip = GetComponent<ItemTooltip>();
    if (!tooltip) tooltip = GetSceneObject().AddComponent<ItemTooltip>();
}

void InventoryItemView::OnPointerDown(engine::ui::PointerEvent&) {
    if (tooltip) tooltip->Pressed();
}

void InventoryItemView::OnPointerUp(engine::ui::PointerEvent&) {
    if (tooltip) tooltip->Released();
}

void InventoryItemView::OnDestroy() {
    // Another tile may be the one in the air, so the shared reference is cleared only if it points
    // here.
    if (itemBeingDragged == this) itemBeingDragged = nullptr;
    // A tile destroyed in mid-drag gives the highlighted panel its own colour back.
    SetDragAffectedPanel(nullptr);
}

engine::ui::Text* InventoryItemView::CountLabel() {
    // Looked up at first need and then kept. A tile may have no text, so callers test the result.
    if (!countLabel) countLabel = GetComponentInChildren<engine::ui::Text>(true);
    return countLabel.Get();
}

engine::ui::CanvasGroup* InventoryItemView::Group() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    return canvasGroup.Get();
}

void InventoryItemView::SetCount(int value) {
    count_ = value;
    if (auto* label = CountLabel()) label->text = std::to_string(value);
}

void InventoryItemView::SetShowCount(bool on) {
    if (auto* label = CountLabel()) label->SetEnabled(true);
    showCount_ = on;
}

void InventoryItemView::ItemClick() { Clicked.Invoke(*this); }

void InventoryItemView::OnPointerClick(engine::ui::PointerEvent& e) {
    // A click that comes while this tile is still being dragged is ignored, so a drag doesn't also
    // count as a tap.
    if (itemBeingDragged == this) return;
    // A press held for the tooltip is a question, not a tap: nothing is eaten or equipped.
    if (tooltip && tooltip->TakeLongPress()) {
        e.Use();
        return;
    }
    ItemClick();
    e.Use();
    SetDragAffectedPanel(nullptr);
}

void InventoryItemView::SetDragAffectedPanel(InventoryPanel* panel) {
    // OnDrag may name the same panel on each move; only a real change is logged and recoloured.
    if (dragAffectedPanel == panel) return;
    InventoryPanel* old = dragAffectedPanel.Get();
    engine::Log::Debug("Change Drag panel from {0} to {1}", old != nullptr ? old->Name() : std::string("none"),
                      panel != nullptr ? panel->Name() : std::string("none"));
    // The old panel is restored before the new one's colour is read, because rememberedColor holds
    // one colour for both. Going from a white panel to a grey one, white is written back first,
    // then grey is remembered and the grey panel is darkened. In the other order the first panel
    // would turn grey.
    if (old != nullptr && old->highlightImage) old->highlightImage->color = rememberedColor;
    dragAffectedPanel = panel;
    if (panel != nullptr && panel->highlightImage) {
        rememberedColor = panel->highlightImage->color;
        panel->highlightImage->color = kHighlight;
    }
}

InventoryPanel* InventoryItemView::PanelUnderTile(const std::vector<engine::Ref<engine::SceneObject>>& candidates) {
    // The tile's own position is tested, not the pointer's. The order of the candidates decides
    // between overlapping panels, and a candidate counts only if it carries the InventoryPanel
    // itself.
    const glm::vec2 here(GetTransform().Position());
    for (const auto& o : candidates) {
        if (!o) continue;
        auto* panel = o->GetComponent<InventoryPanel>();
        if (panel != nullptr && DropAreaHolds(*panel, here)) return panel;
    }
    return nullptr;
}

void InventoryItemView::OnBeginDrag(engine::ui::PointerEvent&) {
    // Done before the canDrag test, so a tile that can't be dragged loses its tooltip too.
    if (tooltip) tooltip->Cancel();
    if (!canDrag) return;
    SetDragAffectedPanel(nullptr);
    // The other tiles keep their places while this one is away.
    if (parentPanel) {
        if (auto* grid = parentPanel->Layout()) grid->SetEnabled(false);
    }
    engine::Transform& t = GetTransform();
    // The place is noted before SetParent below, which changes the parent and the sibling index
    // that OnEndDrag needs.
    startPosition = t.Position();
    startParent = t.Parent();
    startIndex = t.SiblingIndex();
    // Under the top of the hierarchy, drawn last, so it floats above every panel.
    t.SetParent(t.Root(), true);
    t.SetAsLastSibling();
    // From here on OnFrame watches the drop target for this tile.
    itemBeingDragged = this;
    StartRoutine(PrepareToDrag());
    engine::Log::Debug("BeginDrag : {0}", Name());
}

engine::Routine InventoryItemView::PrepareToDrag() {
    co_await engine::EndOfFrame();
    if (itemBeingDragged) engine::Log::Debug("PrepareToDrag : {0}", itemBeingDragged->Name());
}

void InventoryItemView::OnDrag(engine::ui::PointerEvent& e) {
    // A copy is kept because OnFrame needs the pointer's position in frames that bring no drag
    // event.
    lastDragEvent = e;
    if (!canDrag) return;
    if (itemBeingDragged) itemBeingDragged->GetTransform().SetPosition(glm::vec3(e.position, 0.0f));
    // Finding no panel leaves the present target alone; OnFrame clears it once the tile is outside
    // its drop area.
    if (InventoryPanel* panel = PanelUnderTile(e.hovered)) SetDragAffectedPanel(panel);
}

void InventoryItemView::OnFrame() {
    if (itemBeingDragged != this) return;
    const glm::vec2 here(GetTransform().Position());
    if (dragAffectedPanel && !DropAreaHolds(*dragAffectedPanel, here)) SetDragAffectedPanel(nullptr);
    // The search below runs only while there is no target and some drag event has given a pointer
    // position.
    if (dragAffectedPanel || !lastDragEvent) return;
    auto* canvas = GetComponentInParent<engine::ui::Canvas>();
    if (canvas == nullptr) return;
    std::vector<engine::Ref<engine::SceneObject>> hits;
    for (const auto& hit : canvas->Raycast(lastDragEvent->position)) hits.push_back(hit.object);
    if (InventoryPanel* panel = PanelUnderTile(hits)) SetDragAffectedPanel(panel);
}

void InventoryItemView::OnEndDrag(engine::ui::PointerEvent&) {
    if (!canDrag) return;
    // The target is told first, while it is still recorded and the tile is still where it was
    // released.
    if (InventoryPanel* target = dragAffectedPanel.Get()) target->Drop(*this);
    SetDragAffectedPanel(nullptr);
    if (parentPanel) {
        if (auto* grid = parentPanel->Layout()) grid->SetEnabled(true);
    }
    if (auto* g = Group()) g->blocksRaycasts = true;
    engine::Transform& t = GetTransform();
    // Parent first, then position and index: the saved index counts places among that parent's
    // children and means nothing under the root.
    t.SetParent(startParent.Get(), true);
    t.SetPosition(startPosition);
    t.SetSiblingIndex(startIndex);
    if (itemBeingDragged == this) itemBeingDragged = nullptr;
    engine::Log::Debug("EndDrag : {0}", Name());
}

}  // namespace inventory_ui
