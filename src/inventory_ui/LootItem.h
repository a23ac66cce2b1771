#pragma once
// Something the player can pick up or open: a single pickup (taken by kind and
// destroyed) or a container that keeps its own store. It tags itself "Loot" on
// its first frame so the player's reach reports it.

#include "records/ItemType.h"
#include "records/CraftingRecipe.h"
#include "records/ContainerLinks.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <string>
#include <utility>
#include <vector>

namespace records {
class Inventory;
}

namespace engine {
class MeshRenderer;
template <typename T>
class ClassBuilder;
}

namespace inventory_ui {

class SpawnItems;

class LootItem : public engine::Component, public records::Container {
public:
    engine::Ref<SpawnItems> parentSI;  // the spot that shows this object again, set by that spot
    records::ItemType type = records::ItemType::HealthPack;  // what a single pickup gives
    bool isFinite = true;     // leaves the list of loot in reach once looted
    int RandomK = 30;         // inverse chance of each random draw
    int lootsCount = 1;
    bool canLoot = true;
    bool doDestroyObject = true;  // true: a pickup; false: a container that stays
    bool hasRefreshingPeriod = true;
    float refreshingPeriod = 5.0f;
    bool own = false;  // a container keeps its authored contents instead of random ones
    float slowRepeatRate = 1.0f;
    // The loot prompt's name for it ("Crate"); without one a pickup goes by its
    // kind's catalogue name and a container is a "Container".
    std::string shownName;

    std::string ShownName() const;

    // The container's store: the one on this object, added on first use.
    records::Inventory* Inventory();
    // A container's store (a pickup has none), and keeping it as it is on the first frame.
    records::Inventory* ContainerStore() override { return doDestroyObject ? nullptr : Inventory(); }
    void KeepContents() override { own = true; }
    void SlowUpdate();

    const std::vector<records::CraftingIngredient>& WhatToLoot() const { return whatToLoot; }
    // Scenes author the contents; code (tests, run-time loot) may set them before the first frame.
    void SetWhatToLoot(std::vector<records::CraftingIngredient> entries) { whatToLoot = std::move(entries); }

    // The one the loot button would take glows a little: its materials, copied for
    // this object alone, are brightened; switched off, the shared ones come back.
    void SetHighlighted(bool on);
    bool Highlighted() const { return !ownMaterials.empty(); }

    void OnFirstFrame() override;

    static void Describe(engine::ClassBuilder<LootItem>& c);

private:
    // Random contents: up to three entries, each the first kind of the catalogue
    // that wins a 1-in-RandomK draw and is plain or edible.
    void FillRandomly();

    engine::Ref<records::Inventory> inventory;
    // Each renderer's shared material, kept while its brightened copy is shown.
    std::vector<std::pair<engine::Ref<engine::MeshRenderer>, engine::MaterialPtr>> ownMaterials;
    std::vector<records::CraftingIngredient> whatToLoot{records::CraftingIngredient{}};
    float refreshingTimer = 0.0f;
};

}  // namespace inventory_ui
