#pragma once
// What the item actions need of the components around the player that come
// later: the weapon controller, the equipment slot and the building placer.
// Those components take these interfaces on; the game controller finds them
// among the scene's components, so until one exists its part is skipped.

#include "records/ItemType.h"

namespace engine {
class SceneObject;
}

namespace records {

class Inventory;

class WeaponSwitch {
public:
    virtual ~WeaponSwitch() = default;
    // Makes the kind the weapon in the player's hands.
    virtual void ChangeWeaponTo(ItemType type) = 0;
    // Hides whichever of the inventory and box screens is open, shows the playing panel, unpauses.
    virtual void CloseInventory() = 0;
};

class EquipmentSlot {
public:
    virtual ~EquipmentSlot() = default;
    // The slot's own store; it holds the one equipped kind.
    virtual Inventory* EquippedStore() = 0;
};

// A widget that shows how many of each kind the player holds (the recipe
// details, the recipe list's availability): told after the player's store grew.
class ItemCountView {
public:
    virtual ~ItemCountView() = default;
    virtual void RefreshCounts() = 0;
};

// Found on the scene object named "Creator".
class BuildingPlacer {
public:
    virtual ~BuildingPlacer() = default;
    // The ghost takes its look (mesh, scale, rotation) from a new copy of a piece.
    virtual void UpdateObj2(engine::SceneObject& copy) = 0;
    // The parked copy waits to be placed as a piece of this kind.
    virtual void HoldForPlacing(engine::SceneObject& copy, ItemType kind) = 0;
    // The held pointer's button is the placer's: a piece waits, or this press placed one.
    // The weapon in hand does not swing on it.
    virtual bool TakesPointer() const = 0;
};

}  // namespace records
