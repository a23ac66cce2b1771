#pragma once
// What the world remembers of the player's looting, kept with the saved game so
// that a restart does not hand anything out twice: the pickups taken (a key
// "taken" followed by the pickup's object name) and what each container holds
// (a key "box" followed by the container's object name, the counts written as
// "kind:count" pairs by kind number, ";" between them). Takes since the last
// save live here and are written by the save; a game not saved forgets them,
// as it forgets the items they gave.

#include "engine/core/Component.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace records {
class Inventory;
struct InventoryItem;
}  // namespace records

namespace core {

class LootMemory : public engine::Component {
public:

    // A pickup of this name was taken, in this game or before the last save.
    bool WasTaken(const std::string& name) const;
    void Take(const std::string& name);

    // A container's store, written with every save under its name.
    void Track(const std::string& name, records::Inventory& store);
    // The saved contents of a container, or none when it was never saved.
    static std::optional<std::vector<records::InventoryItem>> SavedContents(const std::string& name);

    // Writes the takes and the tracked containers (part of the saved game's transaction).
    void Save() const;

private:
    std::set<std::string> taken_;
    struct Tracked {
        std::string name;
        engine::Ref<records::Inventory> store;
    };
    std::vector<Tracked> containers_;
};

}  // namespace core
