#pragma once
// The item actions: every grant of items goes through LootTheItem and every
// single removal through ConsumeItem; using, eating, equipping, crafting,
// cooking and handing a piece to the building placer build on those two.

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics.h"
#include "records/ItemType.h"

#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine {
class AudioSource;
}

namespace records {
struct CraftingRecipe;
}

namespace core {

class ItemActions : public engine::Component {
public:

    engine::Ref<engine::AudioSource> sndEat, sndFry;
    engine::Ref<engine::SceneObject> btnCreator, Slider;  // the placement buttons and slider
    bool canCook = false;
    std::string lootPhraseFormat = "You picked up a {0}";
    // The journal line of a crafted or cooked item: {0} its display name with its article or count.
    std::string madePhraseFormat = "You made {0}";
    // The journal line of a craft that cannot be made: {0} the result, {1} what is missing.
    // The journal line of something bought in the shop: {0} its display name with its article or count.
    std::string boughtPhraseFormat = "You bought {0}";
    std::string cannotCraftFormat = "Cannot craft {0}: missing {1}";
    // The journal line of a tile with no use of its own: {0} the kind; seeds have their own.
    std::string cannotUseFormat = "{0} is not used by itself: it goes into recipes";
    std::string sowHint = "Plant seeds by swinging at a plot";

    // Every grant of something found: into the player's store, then the recipe widgets are
    // refreshed and lootPhraseFormat with the kind's display name goes to the loot journal
    // (one line per call, its article or count chosen for the name: "3 Wood", "an Axe"). Crafting and cooking say madePhraseFormat.
    void LootTheItem(records::ItemType type, int count);
    // A purchase: granted as LootTheItem grants, with boughtPhraseFormat in the journal.
    void GrantBought(records::ItemType type, int count);
    // Takes one of the kind from the player's store; false when there was none.
    bool ConsumeItem(records::ItemType type);
    // From the hot bar or backpack: eats, equips or places the item by its using type;
    // a kind with no use says why in the journal.
    void Use(records::ItemType itemType);
    // Places the item's object in front of the player (a widget passes the kind's number).
    void UseItem(int type);
    void CreateItem(records::ItemType type);
    // Makes a copy of `go` in front of the spot below the player, parks it out of sight
    // and, for type 0 or more, hands it to the building placer. `voffset` and `isBuild`
    // change nothing. Nothing is consumed here: the placer does that on confirmation.
    engine::SceneObject* CreateObject(records::ItemType it, const engine::Template& go, const glm::quat& q,
                                      const glm::vec3& voffset, bool isBuild, int type);
    // The kind goes into the equipment slot (it stays in the player's store too) and into the hands.
    void Equip(records::ItemType type);
    // A food is eaten when one can be taken from the store: its amounts go to the vitals.
    void Eat(records::ItemType type);
    // Takes the ingredients and grants one result, only when the player's store holds
    // every one of them; otherwise takes nothing and says in the journal what is missing.
    bool CraftItem(const records::CraftingRecipe& craftingRecipe);
    // Meat to fried meat, when cooking is possible here.
    void Cook();
    // Unclamped; the next physics step of the vitals clamps it.
    void AddEnergy(int x);
    // A fixed stock of materials, pieces and weapons (a widget for trying things out).
    void AddItems();
    // Fists, granted (without a journal line: nothing was picked up) and equipped.
    void LoadStartingLoots();
    // The recipe details' counts and the recipe list's availability, after gains made
    // without LootTheItem (a restored save).
    static void RefreshItemCountViews();

    void OnCreate() override;

private:
    // A grant the player made (a craft, a cooking): madePhraseFormat instead of the loot line.
    void GrantMade(records::ItemType type, int count);
    // Into the player's store and the recipe widgets; `line` goes to the journal unless empty.
    void Grant(records::ItemType type, int count, const std::string& line);

    engine::Ref<engine::Transform> pltr;       // the player's body, found on creation
    engine::Ref<engine::Transform> creatorTr;  // the building placer "Creator", found on creation
    engine::RaycastHit hitInfo;                // the last hit of the downward ray that placed an item
};

}  // namespace core
