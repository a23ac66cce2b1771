#pragma once
// The catalogue's records: one per item kind, authored in the game scene.

#include "records/ItemType.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "engine/resources/Sprite.h"

#include <string>

namespace records {

struct ItemStats {
    virtual ~ItemStats() = default;

    ItemClass itemClass = ItemClass::Weapon;  // carried as data
    ItemType type = ItemType::Fists;          // the record's key
    std::string itemName;                     // display name
    ItemUsingType usingType = ItemUsingType::None;
    // Carried as data for the authors; nothing reads them.
    int countOnStart = 1;
    bool showCount = true;
    bool hasMessageAfterLoot = false;
    bool oneTimeMessageAfterLoot = false;
    std::string messageAfterLoot;
    bool hasMessageAfterUse = false;
    bool oneTimeMessageAfterUse = false;
    std::string messageAfterUse;
    // For a gun or bow: the kind whose count in the player's store feeds its magazines.
    ItemType bullettype = ItemType::Fists;
    // The world object of this kind (authored as "template"; the word is taken in C++).
    engine::Template itemTemplate;
    engine::Sprite inventoryItemSprite;

    template <typename R>
    static void DescribeItemFields(engine::RecordBuilder<R>& r) {
        r.Field("itemClass", &ItemStats::itemClass)
            .Field("type", &ItemStats::type)
            .Field("itemName", &ItemStats::itemName)
            .Field("usingType", &ItemStats::usingType)
            .Field("countOnStart", &ItemStats::countOnStart)
            .Field("showCount", &ItemStats::showCount)
            .Field("hasMessageAfterLoot", &ItemStats::hasMessageAfterLoot)
            .Field("oneTimeMessageAfterLoot", &ItemStats::oneTimeMessageAfterLoot)
            .Field("messageAfterLoot", &ItemStats::messageAfterLoot)
            .Field("hasMessageAfterUse", &ItemStats::hasMessageAfterUse)
            .Field("oneTimeMessageAfterUse", &ItemStats::oneTimeMessageAfterUse)
            .Field("messageAfterUse", &ItemStats::messageAfterUse)
            .Field("bullettype", &ItemStats::bullettype)
            .Field("template", &ItemStats::itemTemplate)
            .Field("inventoryItemSprite", &ItemStats::inventoryItemSprite);
    }
    static void DescribeRecord(engine::RecordBuilder<ItemStats>& r) { DescribeItemFields(r); }
};

// Food keeps its own type in the catalogue, so eating can tell it from other records.
// The amounts go to health, energy, fullness, oxygen and water; negative ones lower them.
struct FoodStats : ItemStats {
    int healingAmount = 0;
    int energyAmount = 0;
    int fulnessAmount = 0;
    int oxygenAmount = 0;
    int waterAmount = 0;

    static void DescribeRecord(engine::RecordBuilder<FoodStats>& r) {
        DescribeItemFields(r);
        r.Field("healingAmount", &FoodStats::healingAmount)
            .Field("energyAmount", &FoodStats::energyAmount)
            .Field("fulnessAmount", &FoodStats::fulnessAmount)
            .Field("oxygenAmount", &FoodStats::oxygenAmount)
            .Field("waterAmount", &FoodStats::waterAmount);
    }
};

}  // namespace records
