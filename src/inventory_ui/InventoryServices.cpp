// The services the inventory screens own: the journal, the loot button and the panels.
#include "inventory_ui/BoxScreen.h"
#include "inventory_ui/Box_pack.h"
#include "inventory_ui/InventoryBackpack.h"
#include "inventory_ui/InventoryEquipped.h"
#include "inventory_ui/InventoryHotPanel.h"
#include "inventory_ui/InventoryScreen.h"
#include "inventory_ui/LootInReach.h"
#include "inventory_ui/LootJournal.h"
#include "records/ItemActionLinks.h"
#include "services/GameServices.h"

namespace inventory_ui {
namespace sv = services;

// The journal and the loot button have a wiring step of their own, apart from the panels below.
GAME_SERVICES_WIRING(sv::WiringStep::Journal, "inventory_ui") {
    s.Provide(sv::FindToWire<LootJournal>());
    s.Provide(sv::FindToWire<LootInReach>());
}

GAME_SERVICES_WIRING(sv::WiringStep::Panels, "inventory_ui") {
    s.Provide(sv::FindToWire<InventoryBackpack>());
    s.Provide(sv::FindToWire<InventoryHotPanel>());
    InventoryEquipped* slot = sv::FindToWire<InventoryEquipped>();
    // The slot is looked up once and provided twice, so asking for InventoryEquipped or for
    // records::EquipmentSlot gives the same object.
    s.Provide(slot);
    s.Provide<records::EquipmentSlot>(slot);
    // LootInReach gets this and BoxScreen through services::Get when the loot button opens a box.
    s.Provide(sv::FindToWire<Box_pack>());
    s.Provide(sv::FindToWire<BoxScreen>());
    s.Provide(sv::FindToWire<InventoryScreen>());
}

}  // namespace inventory_ui
