#pragma once
// A fixed display name on a tile, by the tile's item kind; kinds without one
// show the catalogue's name (or, with none, the label as authored). A name too
// wide for the tile is set smaller, down to `minFontSize`, then wrapped.

#include "records/ItemType.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

namespace engine::ui {
class Text;
}

namespace inventory_ui {

class InventoryItemView;

class InventoryItemNameRes : public engine::Component {
public:
    engine::Ref<InventoryItemView> inv;
    int minFontSize = 10;

    // The label of a kind, or none for a kind that keeps its authored text.
    static std::optional<std::string> LabelOf(records::ItemType type);

    // What a tile of the kind reads.
    static std::string TileLabel(records::ItemType type, const std::string& catalogueName, const std::string& authored);

    void OnFirstFrame() override;

private:
    void FitToWidth(engine::ui::Text& text);
};

}  // namespace inventory_ui
