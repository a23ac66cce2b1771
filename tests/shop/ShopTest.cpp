// The shop over the pause panel, the coins on the island and the camp's resource
// stand: what a purchase costs and hands over, what a refusal shows, and who may
// pick a coin up.
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/ItemActions.h"
#include "core/PlayerController.h"
#include "core/PlayerProgress.h"
#include "core/SaveKeys.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "records/Inventory.h"
#include "records/JournalLine.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "shop/BuyRes.h"
#include "shop/Coin.h"
#include "shop/Shop.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using records::ItemType;
using testing_support::RunFrames;

namespace {

void Press(engine::Engine& engine, const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press()) << name;
}

// Every journal line written while it lives.
struct JournalCapture {
    std::vector<std::string> lines;
    JournalCapture() {
        records::JournalLine::SetWriter([this](const std::string& text, bool, const engine::Sprite&) { lines.push_back(text); });
    }
    ~JournalCapture() { records::JournalLine::SetWriter({}); }
};

}  // namespace

// The game scene's shop, opened from the pause panel: three pistol magazines at 100
// each out of 300 coins, the fourth refused with its price red. Each magazine is an
// ammunition item in the backpack, so the rack's next count of the backpack keeps it
// and a reload takes it; the empty pistol was loaded at once by the first purchase.
TEST(ShopTest, ThreeHundredCoinsBuyThreeMagazinesAndTheFourthIsRefusedInRed) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    core::PlayerController* player = services::Get<core::PlayerController>();
    combat::WeaponController* rack = services::Get<combat::WeaponController>();
    records::Inventory* store = records::Inventory::PlayerInventory();
    ASSERT_TRUE(player && rack && store);
    player->money = 300;

    engine::Input::Get().QueueButtonTap("Pause");
    RunFrames(engine, 1);
    Press(engine, "BtnShop");
    RunFrames(engine, 1);
    engine::SceneObject* panel = engine.Find("ShopPanel");
    ASSERT_TRUE(panel && panel->ActiveInHierarchy());
    shop::Shop* shop = panel->GetComponent<shop::Shop>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->price.at(0), 100);
    combat::Weapon* pistol = shop->WeaponOf(0);
    ASSERT_NE(pistol, nullptr);
    ASSERT_EQ(pistol->itemType, ItemType::Pistol);
    ASSERT_EQ(pistol->bulletsInMag, 0);
    engine::ui::Text* name = shop->btnTxt.at(0).Get();
    engine::ui::Text* price = shop->btnPrice.at(0).Get();
    engine::ui::Text* balance = shop->txtMoney.Get();
    EXPECT_EQ(price->color, shop::Shop::kAffordable);

    struct Purchase {
        int coinsLeft, magazines;
        bool red;
    };
    const Purchase purchases[] = {{200, 1, false}, {100, 2, false}, {0, 3, true}, {0, 3, true}};
    int n = 0;
    for (const Purchase& p : purchases) {
        ++n;
        Press(engine, "BtnBuy1");
        RunFrames(engine, 1);
        EXPECT_EQ(player->money, p.coinsLeft) << "purchase " << n;
        EXPECT_EQ(store->GetItemsCount(ItemType::PostolBullet), p.magazines) << "purchase " << n;
        EXPECT_EQ(shop->mags[0], p.magazines) << "purchase " << n;
        EXPECT_EQ(shop->btnTxt2[0]->text, "Magazines: " + std::to_string(p.magazines)) << "purchase " << n;
        const glm::vec4 tint = p.red ? shop::Shop::kTooDear : shop::Shop::kAffordable;
        EXPECT_EQ(name->color, tint) << "purchase " << n;
        EXPECT_EQ(price->color, tint) << "purchase " << n;
        EXPECT_EQ(balance->text, "Coins: " + std::to_string(p.coinsLeft)) << "purchase " << n;
    }
    EXPECT_EQ(pistol->bulletsInMag, pistol->bulletsMagSize) << "the empty magazine was filled at once";
    // The revolver shoots the same bullets: its slot counts the same magazines.
    EXPECT_EQ(shop->btnTxt2[1]->text, "Magazines: 3");

    Press(engine, "BtnCloseShop");
    RunFrames(engine, 1);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(core::save_keys::MagazinesKey(0)), 3);

    // The next refresh of the rack's ammunition counts the backpack and keeps them.
    store->AddItem(ItemType::Pistol, 1);
    rack->ChangeWeaponTo(ItemType::Pistol);
    rack->UpdateBullet();
    EXPECT_EQ(pistol->bulletsMag, 3);
    EXPECT_EQ(rack->BulletsCarried(rack->CurrentWeaponId()), 3 * pistol->bulletsMagSize);
    // A reload takes one of them.
    pistol->bulletsInMag = 0;
    pistol->WeaponRechargeNow();
    EXPECT_EQ(pistol->bulletsInMag, pistol->bulletsMagSize);
    EXPECT_EQ(store->GetItemsCount(ItemType::PostolBullet), 2);
}

TEST(ShopTest, AbsentMagazineKeysReadAsNoneAndAShopWithoutThePlayerSellsNothing) {
    testing_support::QuietLog log;
    engine::Engine engine;
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(core::save_keys::MagazinesKey(0), 4);
    engine::SceneObject* o = engine.CreateObject("ShopPanel");
    o->SetActive(false);
    shop::Shop* shop = o->AddComponent<shop::Shop>();
    engine::Prefs::SetInt(core::save_keys::kMoney, 500);
    shop->price = {100, 100, 100, 100, 100, 100, 100};
    o->SetActive(true);  // shown: the kept counts and the saved coins are read
    EXPECT_EQ(shop->mags, (std::vector<int>{4, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(shop->money, 500);
    shop->Buy(0);
    EXPECT_EQ(shop->money, 500);
    EXPECT_EQ(engine::Prefs::GetInt(core::save_keys::kMoney), 500);
    EXPECT_EQ(shop->mags[0], 4);
}

// Only the player's body picks a coin up: not its loot reach, not an animal.
TEST(CoinTest, OnlyTheObjectNamedFPSControllerCollectsACoin) {
    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig(engine);
    core::PlayerController* player = rig.AddToBody<core::PlayerController>();
    engine::SceneObject& reach = *engine.CreateObject("LootReach");
    reach.GetTransform().SetParent(&rig.Body().GetTransform());
    reach.tag = "Player";
    engine::SceneObject& wolf = *engine.CreateObject("Wolf");
    wolf.tag = "Player";  // a tag alone is not enough
    rig.Start();
    RunFrames(engine, 1);
    player->money = 300;

    struct Case {
        engine::SceneObject* toucher;
        bool collects;
    };
    for (const Case c : {Case{&reach, false}, Case{&wolf, false}, Case{&rig.Body(), true}}) {
        engine::SceneObject* coinObject = engine.CreateObject("Coin1");
        auto* trigger = coinObject->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        shop::Coin* coin = coinObject->AddComponent<shop::Coin>();
        coin->addMoney = 25;
        RunFrames(engine, 1);
        auto* collider = c.toucher->GetComponent<engine::SphereCollider>();
        if (collider == nullptr) collider = c.toucher->AddComponent<engine::SphereCollider>();
        engine::Ref<engine::SceneObject> kept(coinObject);
        coin->OnTriggerEnter(*collider);
        RunFrames(engine, 1);
        EXPECT_EQ(!kept, c.collects) << c.toucher->name << ": the coin is gone";
        EXPECT_EQ(player->money, c.collects ? 325 : 300) << c.toucher->name;
        if (kept) engine.Destroy(kept.Get());
        RunFrames(engine, 1);
    }
}

// The stand's offer of 5 Wood for 20 points: five finds, one line each, and the points paid.
TEST(BuyResTest, TwentyPointsBuyFiveWoodOneUnitAtATime) {
    struct Case {
        int points, wood, pointsLeft, lines;
    };
    for (const Case c : {Case{25, 5, 5, 5}, Case{20, 5, 0, 5}, Case{19, 0, 19, 0}}) {
        testing_support::QuietLog log;
        engine::Engine engine;
        testing_support::GameRig rig(engine);
        rig.AddGameController();
        engine::SceneObject* offer = engine.CreateObject("OfferWood");
        offer->SetActive(false);
        shop::BuyRes* stand = offer->AddComponent<shop::BuyRes>();
        stand->itemt = ItemType::Wood;
        stand->count = 5;
        stand->cost = 20;
        rig.Start();
        offer->SetActive(true);
        RunFrames(engine, 1);
        core::PlayerProgress* progress = services::Get<core::PlayerProgress>();
        ASSERT_NE(progress, nullptr);
        progress->scores = c.points;
        JournalCapture journal;
        stand->BuyR();
        EXPECT_EQ(rig.Store().GetItemsCount(ItemType::Wood), c.wood) << c.points << " points";
        EXPECT_EQ(progress->scores, c.pointsLeft) << c.points << " points";
        EXPECT_EQ(static_cast<int>(journal.lines.size()), c.lines) << c.points << " points";
    }
}
