// Respawn spots and the small message-history widgets: each hides or shows on
// its own clock.
#include "engine/core/Engine.h"
#include "engine/ui/Scrollbar.h"
#include "inventory_ui/HistoryPhraseRemove.h"
#include "inventory_ui/LootItem.h"
#include "inventory_ui/ScrollSizeChange.h"
#include "inventory_ui/SpawnItems.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

using testing_support::RunFrames;

// Both runs are the same up to the last frames, so respawning alone accounts for the different
// ending.
TEST(LootSpots, ATakenItemComesBackAfterTheSpotsTimeUnlessItDoesNotRespawn) {
    for (bool doRespawn : {true, false}) {
        SCOPED_TRACE(doRespawn);
        testing_support::QuietLog log;
        engine::Engine engine;
        engine::SceneObject* item = engine.CreateObject("Coconut");
        auto* loot = item->AddComponent<inventory_ui::LootItem>();
        engine::SceneObject* o = engine.CreateObject("Spot");
        // The spot is switched on only after its fields are set. It must link itself to the item
        // at that moment, as the check after it runs no frame.
        o->SetActive(false);
        auto* spot = o->AddComponent<inventory_ui::SpawnItems>();
        spot->itemGO.Reset(item);
        spot->respawnTimerBase = 2.0f;
        // With no random part the wait is exactly the base time of 2 s.
        spot->randomModifier = 0.0f;
        spot->doRespawn = doRespawn;
        o->SetActive(true);
        EXPECT_EQ(loot->parentSI.Get(), spot);

        RunFrames(engine, 300);  // untaken, the timer does not run
        EXPECT_TRUE(item->ActiveSelf());
        // Called on the spot and not on its object: it hides the item, marks it taken and starts
        // the wait.
        spot->SetActive(false);
        EXPECT_FALSE(item->ActiveSelf());
        EXPECT_TRUE(spot->ItemTaken());
        // At 60 frames a second this is about 1.83 s, just short of the wait; the 20 frames below
        // bring it to about 2.17 s.
        RunFrames(engine, 110);
        EXPECT_FALSE(item->ActiveSelf());
        RunFrames(engine, 20);  // 2 s after it was taken
        EXPECT_EQ(item->ActiveSelf(), doRespawn);
        EXPECT_EQ(spot->ItemTaken(), !doRespawn);
    }
}

TEST(LootSpots, APhraseHidesAfterItsTimeAndCountsTheWholeTimeWhenShownAgain) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::SceneObject* phrase = engine.CreateObject("Phrase");
    phrase->AddComponent<inventory_ui::HistoryPhraseRemove>();
    // 290 frames are about 4.83 s, and 20 more make 5.17 s, so the two checks stand on either side
    // of the 5 s limit.
    RunFrames(engine, 290);
    EXPECT_TRUE(phrase->ActiveSelf());
    RunFrames(engine, 20);
    EXPECT_FALSE(phrase->ActiveSelf());
    // The time used up by the first showing must not count against this one.
    phrase->SetActive(true);
    RunFrames(engine, 290);
    EXPECT_TRUE(phrase->ActiveSelf()) << "the second showing lasts the full 5 s too";
    RunFrames(engine, 20);
    EXPECT_FALSE(phrase->ActiveSelf());

    // The history's scroll bar keeps a handle of no size.
    engine::SceneObject* bar = engine.CreateObject("Scroll");
    auto* scrollbar = bar->AddComponent<engine::ui::Scrollbar>();
    bar->AddComponent<inventory_ui::ScrollSizeChange>();
    // A size other than zero, so that the check below can only pass if the component has set it.
    scrollbar->size = 0.5f;
    RunFrames(engine, 1);
    EXPECT_EQ(scrollbar->size, 0.0f);
}

}  // namespace
