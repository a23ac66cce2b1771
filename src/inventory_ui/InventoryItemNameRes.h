#pragma once
// A fixed display name on a tile, by the tile's item kind; kinds without one
// keep the label as authored.

#include "records/ItemType.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace inventory_ui {

class InventoryItemView;

class InventoryItemNameRes : public engine::Component {
public:
    engine::Ref<InventoryItemView> inv;

    // The label of a kind, or none for a kind that keeps its authored text.
    static std::optional<std::string> LabelOf(records::ItemType type);

    void OnFirstFrame() override;
};

}  // namespace inventory_ui
