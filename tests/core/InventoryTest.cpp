// The inventory store: order, counts, notifications and the player's store.
#include "records/Inventory.h"
#include "engine/core/Engine.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using records::Inventory;
using records::InventoryItem;
using records::ItemType;

namespace {

// Exercises the item store through its public calls and compares its contents as short text such
// as "Wood2 Stone1". Listeners write down what they see at the moment they are told, so the tests
// check the order of change and notification as well as the final counts. The engine owns the
// scene objects that carry the stores, and has to be constructed before the first store is made on
// it.
class InventoryTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Inventory* store = engine.CreateObject("Box")->AddComponent<Inventory>();
    std::vector<std::string> told;  // "<kind>:<counts seen>" per notification

    // Lists entries in store order and keeps those at zero, which is how the Clear test can see an
    // entry that is emptied but not yet removed.
    std::string Counts() const {
        std::string s;
        for (const InventoryItem& e : store->GetItemsWithCount()) {
            if (!s.empty()) s += ' ';
            s += records::ItemTypeName(e.itemType);
            s += std::to_string(e.count);
        }
        return s;
    }
    void Listen() {
        // The text is built inside the call, so it holds the counts as they were when the listener
        // was told, not those at the end of the test.
        store->ItemChanged.Add([this](Inventory&, ItemType t) { told.push_back(records::ItemTypeName(t) + ":" + Counts()); });
    }
};

TEST_F(InventoryTest, KeepsArrivalOrderAndAppendsReturningKinds) {
    Listen();
    struct Step {
        bool add;
        ItemType type;
        int count;
        int returned;  // of RemoveItem
        const char* after;
    };
    // Each row starts from the result of the one before, so their order matters. Taking all 5 Wood
    // drops its entry, and the next Wood therefore lands behind Stone. Asking for 10 Iron when 3
    // are held returns 3. Fists stay at 1 however many are added.
    const Step steps[] = {
        {true, ItemType::Wood, 2, 0, "Wood2"},
        {true, ItemType::Stone, 1, 0, "Wood2 Stone1"},
        {true, ItemType::Wood, 3, 0, "Wood5 Stone1"},
        {false, ItemType::Wood, 5, 5, "Stone1"},
        {true, ItemType::Wood, 1, 0, "Stone1 Wood1"},
        {true, ItemType::Iron, 3, 0, "Stone1 Wood1 Iron3"},
        {false, ItemType::Iron, 10, 3, "Stone1 Wood1"},
        {false, ItemType::Stone, 1, 1, "Wood1"},
        {true, ItemType::Fists, 5, 0, "Wood1 Fists1"},
        {true, ItemType::Fists, 3, 0, "Wood1 Fists1"},
        {false, ItemType::Fists, 1, 1, "Wood1"},
    };
    for (const Step& s : steps) {
        const size_t toldBefore = told.size();
        if (s.add) store->AddItem(s.type, s.count);
        else EXPECT_EQ(store->RemoveItem(s.type, s.count), s.returned);
        EXPECT_EQ(Counts(), s.after);
        EXPECT_EQ(told.size(), toldBefore + 1) << "every change is told, even Fists staying at 1";
        EXPECT_EQ(told.back(), records::ItemTypeName(s.type) + ":" + s.after) << "told after the change";
    }
}

TEST_F(InventoryTest, BadCountsAndAbsentKindsChangeNothingAndTellNobody) {
    testing_support::QuietLog quiet;
    store->AddItem(ItemType::Wood, 2);
    // Listening starts after the first Wood is added, so an empty list at the end means none of
    // the calls below told anyone.
    Listen();
    store->AddItem(ItemType::Meat, -1);
    EXPECT_NE(engine::Log::LastLine().find("Count must be greater than 0 (adding -1 of Meat)"), std::string::npos);
    store->AddItem(ItemType::Wood, 0);
    EXPECT_NE(engine::Log::LastLine().find("adding 0 of Wood"), std::string::npos);
    EXPECT_EQ(store->RemoveItem(ItemType::Wood, 0), 0);
    EXPECT_EQ(store->RemoveItem(ItemType::Wood, -4), 0);
    // One error for each count below 1: two adds and two removals. Removing a kind that is not
    // held returns 0 without an error.
    EXPECT_EQ(quiet.Errors(), 4);
    EXPECT_EQ(store->RemoveItem(ItemType::Iron, 1), 0);
    EXPECT_EQ(quiet.Errors(), 4);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(Counts(), "Wood2");

    // The item starts with other values to show that a failed lookup overwrites it. Fists with
    // count 0 is the result for an absent kind, so callers must go by the return value and not by
    // the kind.
    InventoryItem item{ItemType::Axe, 7};
    EXPECT_FALSE(store->TryGetItem(ItemType::Iron, item));
    EXPECT_EQ(item, (InventoryItem{ItemType::Fists, 0}));
    EXPECT_TRUE(store->TryGetItem(ItemType::Wood, item));
    EXPECT_EQ(item, (InventoryItem{ItemType::Wood, 2}));
    EXPECT_EQ(store->GetItemsCount(ItemType::Iron), 0);
    EXPECT_FALSE(store->HasItem(ItemType::Iron));
    EXPECT_EQ(store->GetItemIndex(ItemType::Iron), -1);
    // Callers get copies.
    store->GetItemsWithCount()[0].count = 99;
    EXPECT_EQ(store->GetItemsCount(ItemType::Wood), 2);
}

TEST_F(InventoryTest, ClearTellsEachEntryAtZeroThenEmpties) {
    testing_support::QuietLog quiet;
    store->AddItem(ItemType::Wood, 3);
    store->AddItem(ItemType::Stone, 2);
    std::vector<std::vector<ItemType>> listed;
    store->ItemChanged.Add([&](Inventory& s, ItemType) { listed.push_back(s.GetItems()); });
    Listen();
    engine::Log::SetDebug(true);  // the clearing is told at the debug level
    store->Clear();
    engine::Log::SetDebug(false);
    EXPECT_EQ(told, (std::vector<std::string>{"Wood:Wood0 Stone2", "Stone:Wood0 Stone0"}));
    // A kind at zero is never listed, even while Clear is telling about it.
    EXPECT_EQ(listed, (std::vector<std::vector<ItemType>>{{ItemType::Stone}, {}}));
    EXPECT_TRUE(store->GetItems().empty());
    EXPECT_EQ(Counts(), "");
    EXPECT_NE(engine::Log::LastLine().find("Cleaning inventory"), std::string::npos);
}

TEST_F(InventoryTest, ListenersMayChangeStoresFromInsideTheirCall) {
    Inventory* bar = engine.CreateObject("HotBar")->AddComponent<Inventory>();
    std::vector<std::string> seenLater;
    // The first listener mirrors wood into the hot bar and takes one stone out of this store.
    store->ItemChanged.Add([&](Inventory& s, ItemType t) {
        // This check also ends the recursion: removing the stone below calls this listener again,
        // with Stone as the kind.
        if (t != ItemType::Wood) return;
        bar->AddItem(ItemType::Wood, 1);
        s.RemoveItem(ItemType::Stone, 1);
    });
    // Listeners after it see its changes at once.
    store->ItemChanged.Add([&](Inventory&, ItemType t) { seenLater.push_back(records::ItemTypeName(t) + ":" + Counts()); });
    store->AddItem(ItemType::Stone, 2);
    store->AddItem(ItemType::Wood, 1);
    EXPECT_EQ(Counts(), "Stone1 Wood1");
    EXPECT_EQ(bar->GetItemsCount(ItemType::Wood), 1);
    // Adding Wood makes the first listener remove a stone, and that inner notification reaches
    // every listener before the outer one goes on. The later listener thus hears of Stone before
    // Wood, and both times sees the final counts.
    EXPECT_EQ(seenLater, (std::vector<std::string>{"Stone:Stone2", "Stone:Stone1 Wood1", "Wood:Stone1 Wood1"}));

    // A listener that removes itself during the call is not called again.
    int calls = 0;
    int token = 0;
    // The token is captured by reference because Add returns it only after the lambda has been
    // made.
    token = bar->ItemChanged.Add([&](Inventory& s, ItemType) {
        ++calls;
        s.ItemChanged.Remove(token);
    });
    bar->AddItem(ItemType::Iron, 1);
    bar->AddItem(ItemType::Iron, 1);
    EXPECT_EQ(calls, 1);
    // A listener that clears its store while Clear walks it ends the walk.
    bar->ItemChanged.Add([](Inventory& s, ItemType t) {
        if (t == ItemType::Wood) s.RemoveItem(ItemType::Iron, 5);
    });
    // The bar holds Wood 1 and then Iron 2. Telling about Wood removes the Iron entry that the
    // walk has not reached yet, so the list shrinks while Clear is going through it.
    bar->Clear();
    EXPECT_TRUE(bar->GetItemsWithCount().empty());
}

// The player's store is the one marked when the services are wired (the body still
// asleep), or one made marked after that; a second one is refused.
TEST(PlayerInventory, TheWiredStoreServesUntilItGoesAndASecondIsRefused) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    testing_support::GameRig rig(e);
    e.CreateObject("Box")->AddComponent<Inventory>();
    EXPECT_EQ(Inventory::PlayerInventory(), nullptr) << "none before the wiring";
    rig.Start();
    EXPECT_EQ(Inventory::PlayerInventory(), &rig.Store());

    auto makeMarked = [&](const char* name) {
        engine::SceneObject* o = e.CreateObject(name);
        o->SetActive(false);  // the mark is authored before the store wakes
        auto* s = o->AddComponent<Inventory>();
        s->isPlayerInventory = true;
        o->SetActive(true);
        return s;
    };
    makeMarked("Impostor");
    EXPECT_EQ(quiet.Errors(), 1);
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(e.Find("Impostor"), nullptr) << "its whole object goes";
    EXPECT_EQ(Inventory::PlayerInventory(), &rig.Store());

    e.Destroy(&rig.Body());
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(Inventory::PlayerInventory(), nullptr);
    // With none left, a store made marked registers itself.
    Inventory* later = makeMarked("Raft");
    EXPECT_EQ(Inventory::PlayerInventory(), later);
    EXPECT_EQ(quiet.Errors(), 1);
}

}  // namespace
