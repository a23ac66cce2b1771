#pragma once
// A grid of item tiles mirroring one store: one tile per kind held, kept
// current by the store's change callbacks. The panel never changes a store;
// taps and drops are reported through Clicked and Dropped to its owner.

#include "records/Inventory.h"
#include "records/ItemType.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <map>
#include <vector>

namespace engine::ui {
class GridLayoutGroup;
class Image;
}  // namespace engine::ui

namespace inventory_ui {

class InventoryItemView;

class InventoryPanel : public engine::Component {
public:
    // A tile from a panel showing another store was released over this one.
    engine::CallbackList<InventoryPanel&, InventoryItemView&> Dropped;
    engine::CallbackList<InventoryPanel&, InventoryItemView&> Clicked;

    std::vector<records::ItemType> ignoredTypes{records::ItemType::Fists};
    engine::Template itemViewTemplate;
    bool canDrag = false;
    bool showCount = true;
    // Its rectangle is the drop zone and its colour the drop highlight.
    engine::Ref<engine::ui::Image> highlightImage;

    records::Inventory* Inventory() const { return inventory.Get(); }
    void SetInventory(records::Inventory* store);
    engine::ui::GridLayoutGroup* Layout();

    void InitializeInventory();
    void OnItemChanged(records::Inventory& store, records::ItemType type);
    void AddItemView(records::ItemType type, int count);
    void RemoveItemView(InventoryItemView* view);
    void OnClicked(InventoryItemView& view);
    // Called by a tile released over this panel.
    void Drop(InventoryItemView& view);

    std::map<records::ItemType, InventoryItemView*> GetItemViewsMap() const;
    std::vector<InventoryItemView*> GetItemViews() const;
    InventoryItemView* ViewOf(records::ItemType type) const;

    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();

    engine::Ref<records::Inventory> inventory;
    int changedToken = 0;
    engine::Ref<engine::ui::GridLayoutGroup> layout;
    std::map<records::ItemType, engine::Ref<InventoryItemView>> itemViewsMap;
    std::vector<engine::Ref<InventoryItemView>> itemViews;
    std::map<const InventoryItemView*, int> clickTokens;
};

}  // namespace inventory_ui
