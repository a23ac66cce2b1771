/*
 * Keeps a set of tiles in step with one store. A change callback names a kind; the panel reads
 * that kind's current count from the store and adds, updates or removes its tile. The first fill
 * goes through the same path, so repeating it does not duplicate tiles. Each tile is held in a
 * list, in a map by kind and in a map of click tokens, and these must change together. Taps and
 * drops are passed on to whoever subscribed to the panel.
 */
#include "inventory_ui/InventoryPanel.h"

#include "records/ItemsSetup.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "inventory_ui/InventoryItemView.h"

#include <algorithm>

namespace inventory_ui {

ENGINE_COMPONENT(InventoryPanel, "InventoryPanel") {
    c.Field("ignoredTypes", &InventoryPanel::ignoredTypes);
    c.Field("itemViewTemplate", &InventoryPanel::itemViewTemplate);
    c.Field("canDrag", &InventoryPanel::canDrag);
    c.Field("showCount", &InventoryPanel::showCount);
    c.Field("highlightImage", &InventoryPanel::highlightImage);
}

namespace {
// A tile marked for destruction can still be reachable through its reference, so both cases count
// as gone.
bool Gone(const engine::Ref<InventoryItemView>& v) { return !v || v->GetSceneObject().IsDestroyRequested(); }
}  // namespace

engine::ui::GridLayoutGroup* InventoryPanel::Layout() {
    if (!layout) layout = GetComponent<engine::ui::GridLayoutGroup>();
    return layout.Get();
}

// Switches the panel to another store; null just empties it, and the same store again is a no-op.
// Listening must stop before the reference is replaced, because StopListening removes the callback
// from the store held at that moment.
void InventoryPanel::SetInventory(records::Inventory* store) {
    if (inventory == store) return;
    if (inventory) {
        StopListening();
        for (const auto& v : itemViews) {
            if (v) engine::Engine::Get().Destroy(&v->GetSceneObject());
        }
        itemViews.clear();
        itemViewsMap.clear();
        clickTokens.clear();
    }
    inventory = store;
    if (inventory) {
        Listen();
        InitializeInventory();
    }
}

void InventoryPanel::Listen() {
    // The callback captures this panel, so it has to be removed before the panel dies; OnDestroy
    // does that. A token of 0 means not listening.
    changedToken = inventory->ItemChanged.Add(
        [this](records::Inventory& s, records::ItemType type) { OnItemChanged(s, type); });
}

void InventoryPanel::StopListening() {
    if (inventory && changedToken != 0) inventory->ItemChanged.Remove(changedToken);
    changedToken = 0;
}

// Adds or refreshes tiles for kinds with a positive count. It does not remove tiles of kinds the
// store no longer lists; that is left to change callbacks and SetInventory.
void InventoryPanel::InitializeInventory() {
    if (!inventory) return;
    for (const records::InventoryItem& entry : inventory->GetItemsWithCount()) {
        if (entry.count > 0) OnItemChanged(*inventory, entry.itemType);
    }
}

void InventoryPanel::OnItemChanged(records::Inventory& store, records::ItemType type) {
    // The count is read from the store, not passed in, so several changes in a row still end at
    // the right number. With 3 wood and a tile present, the tile is set to 3; at 0 it is removed.
    const int count = store.GetItemsCount(type);
    InventoryItemView* view = ViewOf(type);
    if (count > 0) {
        if (view != nullptr) {
            view->SetCount(count);
        } else {
            AddItemView(type, count);
        }
    } else if (view != nullptr) {
        RemoveItemView(view);
    }
    // A drag turns the grid off, so it is turned on again here to lay out the changed tiles.
    if (auto* grid = Layout()) grid->SetEnabled(true);
}

// Expects no tile for this kind yet, as OnItemChanged checks. A second call would leave the
// earlier tile in the list while the map points to the new one.
void InventoryPanel::AddItemView(records::ItemType type, int count) {
    if (std::find(ignoredTypes.begin(), ignoredTypes.end(), type) != ignoredTypes.end()) return;
    if (!itemViewTemplate) {
        engine::Log::ErrorAt(this, "No tile template for {0}", records::ItemTypeName(type));
        return;
    }
    engine::SceneObject* tile = engine::Engine::Get().Instantiate(itemViewTemplate, &GetTransform());
    auto* view = tile != nullptr ? tile->GetComponent<InventoryItemView>() : nullptr;
    if (view == nullptr) {
        engine::Log::ErrorAt(this, "The tile template has no InventoryItemView");
        if (tile != nullptr) engine::Engine::Get().Destroy(tile);
        return;
    }
    view->SetParentPanel(this);
    view->itemType = type;
    view->SetCount(count);
    view->canDrag = canDrag;
    view->SetShowCount(showCount);
    // Without a setup or an entry for the kind, the tile still appears, with the template's icon
    // and default stats.
    if (records::ItemsSetup* items = records::ItemsSetup::Instance()) {
        if (records::ItemStats* stats = items->itemsDictionary().Find(type)) {
            tile->name = stats->itemName + tile->name;
            // The icon is the first image below the tile; the tile's own image is its frame.
            for (auto* image : tile->GetComponentsInChildren<engine::ui::Image>(true)) {
                if (&image->GetSceneObject() == tile) continue;
                image->sprite = stats->inventoryItemSprite;
                break;
            }
            view->itemStats = *stats;
        }
    }
    if (auto* g = view->Group()) g->blocksRaycasts = true;
    clickTokens[view] = view->Clicked.Add([this](InventoryItemView& v) { OnClicked(v); });
    itemViews.emplace_back(view);
    itemViewsMap[type] = view;
}

void InventoryPanel::RemoveItemView(InventoryItemView* view) {
    if (view == nullptr) return;
    if (auto it = clickTokens.find(view); it != clickTokens.end()) {
        view->Clicked.Remove(it->second);
        clickTokens.erase(it);
    }
    // Ends a drag of this tile, so that later drag events no longer try to move it.
    if (InventoryItemView::itemBeingDragged == view) {
        if (auto* g = view->Group()) g->blocksRaycasts = true;
        InventoryItemView::itemBeingDragged = nullptr;
    }
    // The panel forgets the tile before asking for its destruction, so ViewOf returns none at once
    // and a new tile can be made if the kind comes back.
    std::erase_if(itemViews, [view](const engine::Ref<InventoryItemView>& v) { return v == view; });
    std::erase_if(itemViewsMap, [view](const auto& kv) { return kv.second == view; });
    engine::Engine::Get().Destroy(&view->GetSceneObject());
}

// A handler may use up the item and get the tile removed, so the kind and a reference are taken
// beforehand and the view is not touched afterwards. The map entry is erased only if it is gone
// itself, which spares a new tile made for the same kind during the call.
void InventoryPanel::OnClicked(InventoryItemView& view) {
    const records::ItemType type = view.itemType;
    engine::Ref<InventoryItemView> ref(&view);
    Clicked.Invoke(*this, view);
    if (Gone(ref)) {
        std::erase_if(itemViews, Gone);
        if (auto it = itemViewsMap.find(type); it != itemViewsMap.end() && Gone(it->second)) itemViewsMap.erase(it);
    }
}

void InventoryPanel::Drop(InventoryItemView& view) {
    InventoryPanel* from = view.ParentPanel();
    // Stores are compared, not panels: a drop between two panels showing the same store is not
    // reported.
    if (from != nullptr && from->Inventory() == Inventory()) return;
    Dropped.Invoke(*this, view);
}

InventoryItemView* InventoryPanel::ViewOf(records::ItemType type) const {
    auto it = itemViewsMap.find(type);
    return it != itemViewsMap.end() ? it->second.Get() : nullptr;
}

std::map<records::ItemType, InventoryItemView*> InventoryPanel::GetItemViewsMap() const {
    std::map<records::ItemType, InventoryItemView*> out;
    // A tile destroyed elsewhere can leave a null pointer here, so callers should check.
    for (const auto& [type, v] : itemViewsMap) out[type] = v.Get();
    return out;
}

std::vector<InventoryItemView*> InventoryPanel::GetItemViews() const {
    std::vector<InventoryItemView*> out;
    for (const auto& v : itemViews) out.push_back(v.Get());
    return out;
}

void InventoryPanel::OnFirstFrame() {
    // Listened to once only: a second subscription would outlive the panel.
    if (!inventory) return;
    if (changedToken == 0) Listen();
    InitializeInventory();
}

void InventoryPanel::OnDestroy() { StopListening(); }

}  // namespace inventory_ui
