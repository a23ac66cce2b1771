// Weapons in the player's hands: the damage roll, a gun's magazine and its
// reloads from the store, ammunition that follows the store, the swing's cost
// and hit volume, the bow's draw, the fire controls and what a panel stops.
#include "combat/Arrow.h"
#include "combat/FishItem.h"
#include "combat/Fishing.h"
#include "combat/HitDispatch.h"
#include "combat/HitTarget.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "combat/WeaponKinds.h"
#include "combat/WeaponTrigger.h"
#include "combat/WGranade.h"
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/Player.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/PlayerController.h"
#include "creatures/AnimalBotController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "records/HitLinks.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "inventory_ui/LootJournal.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/Layers.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/ItemRecords.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

using combat::Weapon;
using combat::WeaponType;
using records::ItemType;
using records::ItemUsingType;

// A roll lies between half the damage, rounded down, and one below the damage: 25 gives 25 / 2 =
// 12 up to 24, thirteen values. For 0 and 1 that leaves only 0. The seed makes the run repeatable,
// and 400 draws are far more than the widest case needs to show every value, so the set's ends and
// its size together prove that there are no gaps.
TEST(DamageRollTest, DrawsFromHalfUpToButExcludingTheDamage) {
    engine::Random::Seed(7);
    struct Case {
        int damage, low, high;  // every value from low to high is drawn, nothing else
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{2, 1, 1}, Case{3, 1, 2}, Case{10, 5, 9}, Case{25, 12, 24}}) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(combat::DamageRoll(c.damage));
        EXPECT_EQ(*seen.begin(), c.low) << "damage " << c.damage;
        EXPECT_EQ(*seen.rbegin(), c.high) << "damage " << c.damage;
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1) << "damage " << c.damage;
    }
}

// Mend: the fallback named an arrow template the game does not have.
TEST(BowTest, ABowWithoutAnArrowTemplateNocksTheGamesArrow) {
    // Counts the errors logged from here on, so a template that fails to load shows up in the last
    // check even if the pointer were set.
    testing_support::QuietLog log;
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine engine;
    engine::SceneObject* o = engine.CreateObject("Bow");
    // The object is switched off while the weapon is added and its type set, so that it first
    // becomes active already as a bow with no arrow template. Setting the type after activation
    // would test a different path.
    o->SetActive(false);
    Weapon* bow = o->AddComponent<Weapon>();
    bow->weaponType = WeaponType::Bow;
    o->SetActive(true);
    ASSERT_TRUE(bow->arrowTemplate);
    EXPECT_EQ(log.Errors(), 0);
}

namespace {

// One step of the simulated clock. The waits in the tests end on whole frames, so expected times
// are exact only to about a frame for each wait.
constexpr double kFrame = 1.0 / 60.0;

// Builds a player carrying eight weapons, a target straight ahead and a store with matching item
// records, then starts the game. The order of the Add calls is the slot order: the same index is
// used in all, in the rack's weapons and in the outcome's ammunition texts, so a weapon inserted
// in the middle shifts the others.
class WeaponTest : public ::testing::Test {
protected:
    // Everything is created and linked before rig.Start, and the item records are in place before
    // the first frame, because that frame already grants and equips the fists.
    WeaponTest() {
        engine::SetLayerNames({{"Water", records::layers::Water}}, "test");
        body = &rig.Body();
        outcome = rig.AddToBody<core::PlayerController>();
        fists = Add("Fists", ItemType::Fists, WeaponType::Melee);
        fists->attackDistance = 1.6f;
        axe = Add("Axe", ItemType::Axe, WeaponType::Melee);
        axe->attackDistance = 3.0f;
        Add("Knife", ItemType::Knife, WeaponType::Melee);
        pistol = Add("Pistol", ItemType::Pistol, WeaponType::Gun);
        // This must stay the fifth Add: the first test expects the weapon in that slot to be the
        // flare gun. It loads the same bullets as the pistol.
        revolver = Add("Revolver", ItemType::Pistol_01, WeaponType::Gun);
        bow = Add("Bow", ItemType::Bow, WeaponType::Bow);
        // The bow starts full, so an arrow can be nocked without any arrow in the store. Add gives
        // a magazine size to guns only.
        bow->bulletsInMag = bow->bulletsMagSize = 3;
        engine::SceneObject* place = engine.CreateObject("ArrowPlace");
        place->GetTransform().SetParent(&bow->GetTransform());
        bow->arrowPlace.Reset(&place->GetTransform());
        // The arrow starts with its collider off and its body kinematic, so while nocked it
        // neither touches anything nor falls.
        bow->arrowTemplate = engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Arrow", "components": [
            {"class": "BoxCollider", "size": [0.05, 0.05, 0.6], "enabled": false},
            {"class": "Rigidbody", "isKinematic": true, "useGravity": false},
            {"class": "Arrow"}]})"));
        rifle = Add("Rifle", ItemType::Rifle, WeaponType::Gun);
        rod = Add("Rod", ItemType::FishingPole, WeaponType::FishingRod);
        engine::SceneObject* tip = engine.CreateObject("Tip");
        tip->GetTransform().SetParent(&rod->GetTransform());
        // The fishing tests put their water or ground at this same point, so the tip overlaps it
        // as soon as it can touch.
        tip->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
        tip->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        tip->GetComponent<engine::SphereCollider>()->isTrigger = true;
        tip->AddComponent<engine::Rigidbody>()->isKinematic = true;
        tip->GetComponent<engine::Rigidbody>()->useGravity = false;
        tip->AddComponent<combat::Fishing>();

        engine::SceneObject* volume = engine.CreateObject("MeleeVolume");
        volume->GetTransform().SetParent(&body->GetTransform());
        hitVolume = volume->AddComponent<engine::BoxCollider>();
        hitVolume->isTrigger = true;
        // Only the depth changes later: selecting a melee weapon replaces z with its attack
        // distance and moves the centre to match. Width and height stay as set here.
        hitVolume->size = glm::vec3(0.8f, 1.0f, 1.0f);
        // The volume rests switched off and is on only during a swing, so walking up to something
        // does not strike it.
        hitVolume->SetEnabled(false);
        volume->AddComponent<engine::Rigidbody>()->isKinematic = true;
        volume->GetComponent<engine::Rigidbody>()->useGravity = false;
        volume->AddComponent<combat::WeaponTrigger>();

        rack = rig.AddToBody<combat::WeaponController>();
        // Copies the slot order of all into the rack, so that currentWeaponId and the index in all
        // mean the same weapon.
        for (Weapon* w : all) rack->weapons.emplace_back(w);
        rack->meleeTrigger.Reset(hitVolume);
        inventoryPanel = engine.CreateObject("InventoryPanel");
        boxPanel = engine.CreateObject("BoxPanel");
        // Both panels start closed, since an open one keeps the weapons from firing.
        inventoryPanel->SetActive(false);
        boxPanel->SetActive(false);
        rack->inventoryPanel.Reset(inventoryPanel);
        rack->BoxPanel.Reset(boxPanel);

        flare = &rig.AddNamed(services::names::kGlobalFire);
        engine::SceneObject* t = engine.CreateObject("Target");
        // With a depth of 0.5 the near face stands at z = 2 - 0.25 = 1.75. The axe's volume, which
        // ends at 2.5, reaches it; the fists' volume, which ends at 1.1, does not.
        t->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
        t->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f, 2.0f, 0.5f);
        target = t->AddComponent<combat::HitTarget>();

        // One ammunition text for each slot that loads, as the HUD has them.
        outcome->wtxt.resize(all.size());
        for (std::size_t slot = 0; slot < all.size(); ++slot) {
            // Slots that do not load keep an empty reference, so code that walks the texts has to
            // test each one first.
            if (!all[slot]->Reloads()) continue;
            engine::SceneObject* row = engine.CreateObject(std::string("Ammo") + all[slot]->Name());
            row->AddComponent<engine::ui::CanvasGroup>();
            outcome->wtxt[slot].Reset(row->AddComponent<engine::ui::Text>());
        }
        vitals = rig.Add<survival::PlayerData>();
        auto* setup = rig.Add<records::ItemsSetup>();
        // Links a weapon's record to the store item it loads from. The pistol and the revolver
        // share one kind of bullet; the melee weapons and the rod carry Fists here.
        auto gun = [](ItemType type, const char* name, ItemType ammo) {
            records::ItemStats r = testing_support::ItemRecord(type, name, ItemUsingType::Equip);
            r.bullettype = ammo;
            return r;
        };
        setup->weapons = {gun(ItemType::Fists, "Fists", ItemType::Fists), gun(ItemType::Axe, "Axe", ItemType::Fists),
                          gun(ItemType::Knife, "Knife", ItemType::Fists),
                          gun(ItemType::Pistol, "Pistol", ItemType::PostolBullet),
                          gun(ItemType::Pistol_01, "Revolver", ItemType::PostolBullet),
                          gun(ItemType::Bow, "Bow", ItemType::Arrow), gun(ItemType::Rifle, "Rifle", ItemType::RifleBullet),
                          gun(ItemType::FishingPole, "Fishing rod", ItemType::Fists),
                          testing_support::ItemRecord(ItemType::Arrow, "Arrow", ItemUsingType::None)};
        records::FoodStats fish;
        // Fills only the ItemStats part of the food record; the fields that belong to food keep
        // their defaults.
        static_cast<records::ItemStats&>(fish) = testing_support::ItemRecord(ItemType::Fish, "Fish", ItemUsingType::Eat);
        setup->foods = {fish};
        setup->others = {testing_support::ItemRecord(ItemType::PostolBullet, "Pistol bullets", ItemUsingType::None),
                         testing_support::ItemRecord(ItemType::RifleBullet, "Rifle bullets", ItemUsingType::None)};
        rig.AddGameController();
        rig.Start();
        engine.Frame(kFrame);  // first frames: fists granted and equipped
    }
    ~WeaponTest() override {
        // The input and the pointer lock are shared by the whole process. A test that stops early
        // with the button down would otherwise leave the next one firing from its first frame.
        engine::Input::Get().SetButton("Fire", false);
        engine::PointerLock::Reset();
    }

    // Creates a weapon under the player's body with common numbers and appends it to all, which
    // fixes its slot. Damage 10 means rolls of 5 to 9, the delay of 0.25 s spaces shots and
    // swings, and the recharge delay of 2 s gives a reload of about one second.
    Weapon* Add(const char* name, ItemType type, WeaponType kind) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetParent(&body->GetTransform());
        Weapon* w = o->AddComponent<Weapon>();
        w->itemType = type;
        w->weaponType = kind;
        w->damage = 10;
        w->shootDelay = 0.25f;
        w->rechargeDelay = 2.0f;
        if (kind == WeaponType::Gun) w->bulletsMagSize = 7;
        // The model is a separate child so that the rack can hide it while the weapon's own object
        // stays in place.
        engine::SceneObject* model = engine.CreateObject("Model");
        model->GetTransform().SetParent(&o->GetTransform());
        w->weaponObject.Reset(model);
        all.push_back(w);
        return w;
    }
    void Run(double seconds) {
        // Rounds to the nearest whole frame: 0.35 s gives 21 frames and 0.25 s gives 15. Without
        // the added half, a product that lands just below a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Frame(kFrame);
    }
    // Loot and Equip go through the item actions service rather than the rack, so the tests also
    // cover the way changes in the store reach the weapons.
    void Loot(ItemType type, int count) { services::Get<core::ItemActions>()->LootTheItem(type, count); }
    void Equip(ItemType type) { services::Get<core::ItemActions>()->Equip(type); }
    int Held(ItemType type) { return rig.Store().GetItemsCount(type); }
    // The weapon must come from all and must be one that reloads. Any other has no text in its
    // slot, and the dereference would fail.
    engine::ui::Text& AmmoText(const Weapon* w) {
        const auto slot = std::find(all.begin(), all.end(), w) - all.begin();
        return *outcome->wtxt[slot];
    }

    // Members are built in this order and destroyed in reverse. The log and the layer names
    // therefore outlast the engine, and the rig, which is built on the engine, goes before it.
    testing_support::QuietLog log;
    testing_support::KeepLayerNames layerNames;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
    engine::SceneObject* body = nullptr;
    // Slot order; its size also sets the number of ammunition texts.
    std::vector<Weapon*> all;
    // Plain pointers to components that live on the engine's objects. Nothing here deletes them,
    // and they must not be used once the engine is gone.
    Weapon *fists = nullptr, *axe = nullptr, *pistol = nullptr, *revolver = nullptr, *bow = nullptr, *rifle = nullptr,
           *rod = nullptr;
    engine::BoxCollider* hitVolume = nullptr;
    combat::WeaponController* rack = nullptr;
    engine::SceneObject *inventoryPanel = nullptr, *boxPanel = nullptr, *flare = nullptr;
    combat::HitTarget* target = nullptr;
    survival::PlayerData* vitals = nullptr;
    core::PlayerController* outcome = nullptr;
};

TEST_F(WeaponTest, TheStartingFistsAreTheOnlyWeaponShown) {
    EXPECT_EQ(rack->currentWeaponId, 0);
    for (Weapon* w : all) {
        EXPECT_EQ(w->isActive, w == fists) << w->Name();
        EXPECT_EQ(w->weaponObject->ActiveSelf(), w == fists) << w->Name();
    }
    EXPECT_FALSE(flare->ActiveSelf()) << "the flare marker waits hidden";
    EXPECT_TRUE(revolver->isFlare) << "the fifth weapon is the flare gun";
    // The entries of melee slots and the rod are empty, hence the test before each look.
    for (const auto& text : outcome->wtxt) {
        if (text) {
            EXPECT_FALSE(text->GetSceneObject().ActiveSelf()) << "no ammunition text for fists";
        }
    }

    Equip(ItemType::Mp5);  // a kind no weapon stands for
    // Equipping a kind with no slot leaves both the slot and the type as they were, rather than
    // emptying the hands.
    EXPECT_EQ(rack->currentWeaponId, 0);
    EXPECT_EQ(rack->currentWeaponType, ItemType::Fists);
}

// Follows two store items through a gun. Held counts items in the store, bulletsMag repeats that
// count for the held gun as spare magazines, and bulletsInMag counts the rounds loaded. A reload
// takes its item from the store when it begins but fills the rounds only when it ends.
TEST_F(WeaponTest, AGunEmptiesItsMagazineShotByShotAndReloadsFromTheStore) {
    Loot(ItemType::PostolBullet, 2);
    EXPECT_EQ(pistol->bulletsMag, 0) << "a gun not held does not count";
    const glm::vec3 rest = pistol->GetTransform().localPosition;
    Equip(ItemType::Pistol);
    engine.Frame(kFrame);
    EXPECT_TRUE(AmmoText(pistol).GetSceneObject().ActiveSelf()) << "the held gun's, carried or not";
    // The empty magazine reloads at once: one item taken, the other one left as a spare.
    EXPECT_TRUE(pistol->Reloading());
    EXPECT_EQ(Held(ItemType::PostolBullet), 1);
    EXPECT_EQ(pistol->bulletsMag, 1);
    pistol->Recharge();  // a second reload while one runs changes nothing
    EXPECT_EQ(pistol->bulletsMag, 1);
    EXPECT_EQ(Held(ItemType::PostolBullet), 1);

    float lowest = rest.y;
    int frames = 0;
    // The limit of 120 frames is two seconds, twice the expected reload, so a reload that never
    // ends fails the checks below instead of hanging the test.
    for (; frames < 120 && pistol->Reloading(); ++frames) {
        EXPECT_FALSE(pistol->canFire);
        engine.Frame(kFrame);
        lowest = std::min(lowest, pistol->GetTransform().localPosition.y);
    }
    // Ten waits of 0.1 s, each ending on the first frame past it.
    EXPECT_NEAR(frames * kFrame, 1.0, 0.2) << "a reload lasts half the recharge delay";
    // The recharge delay is 2 s, so the dip is 0.125 x 2 = 0.25.
    EXPECT_NEAR(lowest, rest.y - 0.25f, 1e-4f) << "the model dips by 0.125 x the delay";
    // Compared exactly and not within a tolerance: a pose put back by adding up small steps could
    // drift a little further with every reload.
    EXPECT_EQ(pistol->GetTransform().localPosition, rest) << "and is back exactly where it was";
    EXPECT_EQ(pistol->bulletsInMag, 7);
    EXPECT_TRUE(pistol->canFire);
    engine.Frame(kFrame);
    // The second number is spare rounds, not magazines: one item left times seven rounds.
    EXPECT_EQ(AmmoText(pistol).text, "7/7");

    // Held fire: a shot at once, then one as each wait of shootDelay ends; seven shots empty it.
    engine::Input::Get().SetButton("Fire", true);
    engine.Frame(kFrame);
    EXPECT_EQ(pistol->bulletsInMag, 6);
    EXPECT_EQ(target->hits, 1) << "the ray reports the target it touches";
    // Twelve frames, 0.2 s, end inside the first wait of 0.25 s; the next six frames carry the
    // clock past it.
    Run(0.2);
    EXPECT_EQ(pistol->bulletsInMag, 6);
    Run(0.1);
    EXPECT_EQ(pistol->bulletsInMag, 5);
    // Five more shots are needed after the second, five waits of 0.25 s or 1.25 s. The 88 frames,
    // about 1.47 s, allow each wait a frame or so of overrun but still end before the wait that
    // follows the seventh shot.
    Run(88.0 / 60.0);
    EXPECT_EQ(pistol->bulletsInMag, 0);
    EXPECT_FALSE(pistol->Reloading()) << "the reload follows the emptying shot's wait";
    Run(0.3);
    EXPECT_TRUE(pistol->Reloading());
    EXPECT_EQ(Held(ItemType::PostolBullet), 0);
    EXPECT_EQ(pistol->bulletsMag, 0) << "the spare magazine went in";
    Run(1.3);
    EXPECT_GE(pistol->bulletsInMag, 6) << "reloaded, and the held button goes on shooting";
    // Each shot hits the target once, so the hits are the seven of the first magazine plus
    // whatever the second has already spent. Written this way, the check holds whether or not a
    // shot has followed the reload.
    EXPECT_EQ(target->hits, 7 + (7 - pistol->bulletsInMag));

    // Empty with nothing in the store: the gun stays empty, shots stop.
    Run(3.0);
    EXPECT_EQ(pistol->bulletsInMag, 0);
    EXPECT_FALSE(pistol->Reloading());
    // Two items of seven rounds each give fourteen shots and no more, although the button is still
    // down.
    EXPECT_EQ(target->hits, 14);
    EXPECT_EQ(AmmoText(pistol).text, "0/0");
}

TEST_F(WeaponTest, EachLoadingSlotKeepsItsOwnTextThroughShotsAndSwaps) {
    Loot(ItemType::Pistol, 1);
    Loot(ItemType::Bow, 1);
    // One of the three goes in on equipping. The two left are worth 2 x 7 = 14 spare rounds, the
    // second number throughout the test.
    Loot(ItemType::PostolBullet, 3);
    Equip(ItemType::Pistol);
    Run(1.5);  // the first magazine goes in
    rack->Fire();
    // Longer than the shot's wait of 0.25 s; a second Fire inside that wait would not shoot.
    Run(0.5);
    rack->Fire();
    engine.Frame(kFrame);
    ASSERT_EQ(pistol->bulletsInMag, 5);
    EXPECT_EQ(AmmoText(pistol).text, "5/14") << "two magazines left of seven";

    Equip(ItemType::Bow);
    // Read without running a frame: the selection itself must refresh the text, or the old
    // contents would show for a moment.
    EXPECT_EQ(AmmoText(bow).text, "3/0") << "the new slot's at once";
    EXPECT_EQ(AmmoText(pistol).text, "5/14") << "the slot left keeps its rounds";
    Loot(ItemType::Arrow, 2);
    engine.Frame(kFrame);
    // Two arrows count as 2 x 3 = 6, since spare rounds are reckoned with the magazine size of the
    // weapon in question.
    EXPECT_EQ(AmmoText(bow).text, "3/6");
    struct Shown {
        const Weapon* w;
        bool active;
        float alpha;
    };
    // The held weapon's bright, another carried one's dimmed, those not carried hidden.
    for (const Shown c : {Shown{bow, true, 1.0f}, Shown{pistol, true, 0.6f}, Shown{revolver, false, 0.0f},
                          Shown{rifle, false, 0.0f}}) {
        engine::SceneObject& row = AmmoText(c.w).GetSceneObject();
        EXPECT_EQ(row.ActiveSelf(), c.active) << c.w->Name();
        if (c.active) {
            EXPECT_FLOAT_EQ(row.GetComponent<engine::ui::CanvasGroup>()->alpha, c.alpha) << c.w->Name();
        }
    }

    Equip(ItemType::Pistol);
    // Again read before a frame runs. The pistol has five rounds left, so selecting it starts no
    // reload and takes nothing from the store.
    EXPECT_EQ(AmmoText(pistol).text, "5/14");
    Run(0.5);
    rack->Fire();
    engine.Frame(kFrame);
    EXPECT_EQ(AmmoText(pistol).text, "4/14");
    EXPECT_EQ(AmmoText(bow).text, "3/6");
}

TEST_F(WeaponTest, AmmunitionPickedUpForTheHeldEmptyGunReloadsAtOnce) {
    Equip(ItemType::Pistol);
    EXPECT_FALSE(pistol->Reloading()) << "nothing to reload from";
    Loot(ItemType::RifleBullet, 2);
    // Only the held weapon's count follows the store, so the two bullets looted here show up in
    // the rifle when it is equipped below.
    EXPECT_EQ(rifle->bulletsMag, 0) << "the rifle is not held: its count waits for its selection";

    Loot(ItemType::PostolBullet, 1);
    // No frame has run since the pickup, so the reload is started by the change in the store
    // itself and not by a later update.
    EXPECT_TRUE(pistol->Reloading());
    EXPECT_EQ(pistol->bulletsMag, 0) << "the one item is the magazine going in";
    EXPECT_EQ(Held(ItemType::PostolBullet), 0);
    Loot(ItemType::PostolBullet, 3);
    // The running reload has already taken its item, so all three new ones are spares.
    EXPECT_EQ(pistol->bulletsMag, 3) << "the count follows the store during a reload";

    Equip(ItemType::Rifle);
    EXPECT_TRUE(rifle->Reloading());
    // Of the two bullets looted earlier one goes into the magazine, which leaves one as a spare
    // and one in the store.
    EXPECT_EQ(rifle->bulletsMag, 1);
    EXPECT_EQ(Held(ItemType::RifleBullet), 1);
    // No frame has run since either reload began, so the pistol's and the rifle's run side by side
    // and both end within this 1.3 s.
    Run(1.3);
    EXPECT_EQ(rifle->bulletsInMag, 7);
    EXPECT_EQ(pistol->bulletsInMag, 7) << "a reload runs on after its gun is put away";
}

// A swing costs 10 energy and needs strictly more than 10: exactly 10 is refused and stays 10,
// while 10.5 swings and leaves 0.5. A refused swing must change nothing, neither the energy nor
// the volume nor the readiness.
TEST_F(WeaponTest, ASwingCostsItsWeightOnlyWhenEnergyIsAboveIt) {
    Equip(ItemType::Axe);
    EXPECT_EQ(hitVolume->size, glm::vec3(0.8f, 1.0f, 3.0f)) << "as deep as the axe reaches";
    // The centre is half the depth less half a unit: 3.0 / 2 - 0.5 = 1.0 for the axe, and 1.6 / 2
    // - 0.5 = 0.3 for the fists further down.
    EXPECT_EQ(hitVolume->center, glm::vec3(0.0f, 0.0f, 1.0f)) << "from half a unit behind to 2.5 ahead";
    struct Case {
        float energy;
        bool swings;
    };
    for (const Case c : {Case{10.0f, false}, Case{5.0f, false}, Case{10.5f, true}, Case{80.0f, true}}) {
        vitals->energyCurrent = c.energy;
        // Each case starts with the fire flag down, so that the energy alone decides whether there
        // is a swing.
        rack->isFire = false;
        rack->Fire();
        EXPECT_EQ(!axe->canFire, c.swings) << "energy " << c.energy;
        EXPECT_FLOAT_EQ(vitals->energyCurrent, c.swings ? c.energy - 10.0f : c.energy) << "energy " << c.energy;
        // Checked before a frame runs: the volume opens within Fire itself, and only the frames
        // after it can bring a touch.
        EXPECT_EQ(hitVolume->Enabled(), c.swings) << "energy " << c.energy;
        // Outlasts the wait of 0.25 s, so the axe is ready for the next case, and gives the
        // physics time to report the touch.
        Run(0.3);
    }
    // Two of the four cases swing. The volume may overlap the target for several frames, yet a
    // swing must count once.
    EXPECT_EQ(target->hits, 2) << "each swing into the target is one hit";
    EXPECT_FALSE(hitVolume->Enabled()) << "a hit switches the volume off";
    EXPECT_TRUE(axe->swingDone);
    EXPECT_EQ(target->lastBy, "Axe");

    Equip(ItemType::Fists);
    EXPECT_EQ(hitVolume->size.z, 1.6f);
    EXPECT_FLOAT_EQ(hitVolume->center.z, 0.3f);
}

// The draw runs from the moment the arrow is nocked. Letting go too early neither looses the arrow
// nor starts the draw over.
TEST_F(WeaponTest, TheBowShootsOnReleaseOnlyWhenFullyDrawn) {
    Equip(ItemType::Bow);
    rack->SetFire(true);
    engine.Frame(kFrame);
    ASSERT_TRUE(bow->arrowObject) << "an arrow is nocked";
    EXPECT_EQ(bow->arrowObject->GetTransform().Parent(), bow->arrowPlace.Get());
    Run(0.5);
    rack->SetFire(false);  // let go half drawn
    engine.Frame(kFrame);
    EXPECT_EQ(bow->bulletsInMag, 3);
    EXPECT_TRUE(bow->arrowObject) << "the arrow stays on the string";
    rack->SetFire(true);
    // Only 0.6 s of holding, less than a full draw. With the half second held before, the total
    // passes one second, which shows that the early release did not reset it.
    Run(0.6);
    EXPECT_TRUE(bow->bowIsPulled) << "drawn a full second after the nock";
    // Kept before the release, because the bow's own reference need not point to this arrow once
    // it has been loosed.
    engine::SceneObject* arrow = bow->arrowObject.Get();
    rack->SetFire(false);
    // The arrow leaves within the release call; no frame has run yet.
    EXPECT_EQ(bow->bulletsInMag, 2);
    EXPECT_FALSE(bow->bowIsPulled);
    EXPECT_EQ(arrow->GetTransform().Parent(), nullptr) << "the arrow flies free";
    Run(0.5);
    EXPECT_EQ(target->hits, 1) << "and sticks in the target ahead";
    EXPECT_EQ(arrow->GetTransform().Parent(), &target->GetTransform());
}

TEST_F(WeaponTest, AnEmptyBowNocksTheNextArrowOnceArrowsArriveOrWhenTakenUpAgain) {
    Equip(ItemType::Bow);
    // Writing the field only sets the rounds and does not pass through a shot. The swap to the axe
    // and back then makes the bow look for a reload on being selected.
    bow->bulletsInMag = 0;  // the last arrow loosed, none left in the backpack
    Equip(ItemType::Axe);
    Equip(ItemType::Bow);
    EXPECT_FALSE(bow->Reloading()) << "nothing to nock from";
    Loot(ItemType::Arrow, 2);  // crafted or picked up
    EXPECT_TRUE(bow->Reloading()) << "the held bow takes the next arrow as a gun takes a magazine";
    EXPECT_EQ(Held(ItemType::Arrow), 1);
    // Well past the bow's reload, which uses the same recharge delay of 2 s as the guns.
    Run(3.0);
    EXPECT_FALSE(bow->Reloading());
    // One arrow item fills the whole magazine of three.
    EXPECT_EQ(bow->bulletsInMag, bow->bulletsMagSize);
    EXPECT_TRUE(bow->canFire);

    bow->bulletsInMag = 0;  // emptied again; the last arrow waits in the backpack
    Equip(ItemType::Axe);
    Equip(ItemType::Bow);
    EXPECT_TRUE(bow->Reloading()) << "taken up again, the empty bow nocks from the backpack";
    // Of the two arrows looted, the first reload took one and this one takes the last.
    EXPECT_EQ(Held(ItemType::Arrow), 0);
}

// Casts onto water with a sure bite, onto water with none, and onto the ground. Pressing and
// releasing fire casts; the touch of the tip then sets the wait, and the layer touched decides
// whether there is one. The chances of -1 and 2 lie outside the range of a draw, so the result
// does not depend on the random numbers.
TEST_F(WeaponTest, ALineCastOnWaterWaitsForABiteAndOneCastOnTheGroundComesBackEmptyAtOnce) {
    engine::SceneObject* spot = engine.CreateObject("Spot");
    spot->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // A cube of one unit around the tip's own place, so the cast touches it at once whichever
    // layer it is on.
    spot->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    Equip(ItemType::FishingPole);
    struct Case {
        int layer;
        float chance;  // a bite succeeds when a draw exceeds it
        int fish;
    };
    for (const Case c : {Case{records::layers::Water, -1.0f, 1}, Case{records::layers::Water, 2.0f, 0},
                         Case{records::layers::Terrain, -1.0f, 0}}) {
        SCOPED_TRACE(c.layer);
        spot->layer = c.layer;
        rod->fishingChance = c.chance;
        // The fish of an earlier case stays in the store, so each case compares with its own
        // starting count.
        const int before = Held(ItemType::Fish);
        rack->SetFire(true);
        Run(0.1);
        rack->SetFire(false);
        EXPECT_FALSE(rod->tipCollider->Enabled()) << "the tip is off once it touched something";
        if (c.layer == records::layers::Water) {
            EXPECT_GE(rod->fishTimer, 20.9f);
            EXPECT_LE(rod->fishTimer, 40.0f);
        } else {
            EXPECT_LE(rod->fishTimer, 0.0f) << "no bite to wait for on the ground";
        }
        // Gives the line time to run out; bowIsPulled stands for the line being out when the
        // weapon is the rod.
        Run(1.0);
        if (c.layer == records::layers::Water) {
            EXPECT_TRUE(rod->bowIsPulled) << "the line is out";
            // One second longer than the longest wait of 40 s, so the bite is decided whatever
            // wait was drawn.
            Run(41.0);  // the bite is decided and the line comes in by itself
        }
        // On the ground the line came in the moment it was out.
        EXPECT_FALSE(rod->bowIsPulled);
        EXPECT_TRUE(rod->canFire);
        EXPECT_EQ(Held(ItemType::Fish) - before, c.fish);
    }
}

// The catch goes into the backpack once; the fish on the line is only a sight.
TEST_F(WeaponTest, ACatchHangsOneFishOnTheLineForTenSecondsOfPlayThatAPauseDoesNotCount) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    // Loads the real template, so the checks on the tag and the colliders cover the fish as the
    // game has it.
    rod->fishTemplate = engine::Template::Load("templates/combat/CaughtFish");
    engine::SceneObject* spot = engine.CreateObject("Pond");
    spot->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    spot->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    spot->layer = records::layers::Water;
    rod->fishingChance = -1.0f;  // every bite succeeds
    Equip(ItemType::FishingPole);
    auto shown = [&] { return engine.FindAll<combat::FishItem>(true); };
    // Casts and then runs frames until the line is back in.
    auto catchOne = [&] {
        rack->SetFire(true);
        Run(0.1);
        rack->SetFire(false);
        // Both conditions are needed: just after the cast the timer may already run while the line
        // is not yet out, and the line may still be out when the timer ends. The limit of 42 s
        // exceeds the longest wait, so a stuck line ends the loop.
        for (int f = 0; f < 42 * 60 && (rod->bowIsPulled || rod->fishTimer > 0.0f); ++f) engine.Frame(kFrame);
        // A failed assertion leaves only this lambda and not the test, so the checks after the
        // call still run.
        ASSERT_FALSE(rod->bowIsPulled) << "the line came in";
    };
    catchOne();
    EXPECT_EQ(Held(ItemType::Fish), 1);
    ASSERT_EQ(shown().size(), 1u);
    engine::SceneObject& fish = shown().front()->GetSceneObject();
    EXPECT_EQ(fish.GetTransform().Parent(), &rod->tipCollider->GetTransform()) << "it hangs on the line";
    EXPECT_NE(fish.tag, "Loot");
    EXPECT_TRUE(fish.GetComponentsInChildren<engine::Collider>(true).empty()) << "nothing to bump into or pick up";

    auto* pause = services::Get<core::GamePause>();
    pause->Hold(core::PauseReason::Menu);
    // Three times the ten seconds the fish may hang. Had the pause counted, the fish would be gone
    // before play resumes.
    Run(30.0);
    pause->Release(core::PauseReason::Menu);
    Run(9.8);
    EXPECT_EQ(shown().size(), 1u) << "the pause did not count";
    // Brings the time in play to 9.8 + 0.3 = 10.1 s, just past the limit.
    Run(0.3);
    EXPECT_TRUE(shown().empty()) << "gone after ten seconds of play";
    EXPECT_EQ(Held(ItemType::Fish), 1) << "the sight is not loot";

    // A new cast, or the rod put away, takes the last one off the line at once.
    catchOne();
    ASSERT_EQ(shown().size(), 1u);
    rack->SetFire(true);
    Run(0.1);
    rack->SetFire(false);
    // The old fish goes with the cast, long before the next bite is due and before its own ten
    // seconds are over.
    EXPECT_TRUE(shown().empty());
    for (int f = 0; f < 42 * 60 && (rod->bowIsPulled || rod->fishTimer > 0.0f); ++f) engine.Frame(kFrame);
    ASSERT_EQ(shown().size(), 1u);
    Equip(ItemType::Fists);
    Run(0.1);
    EXPECT_TRUE(shown().empty());
    // Three catches, three fish: taking a fish off the line, by cast or by swap, neither adds to
    // the store nor takes from it.
    EXPECT_EQ(Held(ItemType::Fish), 3);
}

// Mend: the line was written only into a journal on show, and the journal hides itself between lines.
TEST_F(WeaponTest, AFishThatGetsAwayIsToldInTheJournalEvenWhileItIsHidden) {
    auto* journal = engine.CreateObject("Journal")->AddComponent<inventory_ui::LootJournal>();
    engine::SceneObject* spot = engine.CreateObject("Pond");
    spot->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    spot->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    spot->layer = records::layers::Water;
    Equip(ItemType::FishingPole);
    rod->fishingChance = 2.0f;  // no bite succeeds
    rack->SetFire(true);
    Run(0.1);
    rack->SetFire(false);
    Run(1.0);
    ASSERT_TRUE(rod->bowIsPulled) << "the line is out";
    // Hidden after the cast, while the bite is still pending, so the message has to reach a
    // journal that is not on show and bring it back.
    journal->Hide();
    // The line is known to be out here, so watching it alone is enough, and 41 s covers the
    // longest wait.
    for (int f = 0; f < 41 * 60 && rod->bowIsPulled; ++f) engine.Frame(kFrame);
    ASSERT_FALSE(rod->bowIsPulled) << "the bite was decided";
    EXPECT_TRUE(journal->GetSceneObject().ActiveSelf());
    ASSERT_FALSE(journal->Messages().empty());
    EXPECT_EQ(journal->Messages().back().text, "Fail...");
}

// Tries both ways to fire under each panel: the held button with the gun, which update frames
// would pick up, and a direct call to Fire with the axe. Equipping has to close the panel and lift
// its pause together, or the game would stay frozen with no screen to close.
TEST_F(WeaponTest, UnderAnOpenScreenNothingIsSwungOrShotAndSelectingAWeaponClosesIt) {
    Loot(ItemType::PostolBullet, 1);
    Equip(ItemType::Pistol);
    Run(1.3);
    ASSERT_EQ(pistol->bulletsInMag, 7);
    for (engine::SceneObject* panel : {inventoryPanel, boxPanel}) {
        SCOPED_TRACE(panel->name);
        ASSERT_TRUE(core::OpenPausingPanel(*panel));
        engine::Input::Get().SetButton("Fire", true);
        // Twice the wait between shots, so a gun that ignored the panel would have fired by now.
        Run(0.5);
        EXPECT_EQ(pistol->bulletsInMag, 7) << "no shot under a panel";
        EXPECT_EQ(target->hits, 0);
        // Let go and given a frame while the panel is still open. Otherwise the held button would
        // swing the axe as soon as equipping it resumes play, and spend energy.
        engine::Input::Get().SetButton("Fire", false);
        engine.Frame(kFrame);

        Equip(ItemType::Axe);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_TRUE(core::GameIsRunning()) << "selecting a weapon resumes play";
        ASSERT_TRUE(core::OpenPausingPanel(*panel));
        const float energy = vitals->energyCurrent;
        rack->Fire();
        EXPECT_TRUE(axe->canFire) << "no swing under a panel";
        EXPECT_FLOAT_EQ(vitals->energyCurrent, energy);
        // Puts the pistol back in hand with its seven rounds, so the second panel starts from the
        // same state as the first.
        Equip(ItemType::Pistol);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_TRUE(core::GameIsRunning());
    }
}

TEST_F(WeaponTest, TheFireButtonAndTheHeldPointersButtonFire) {
    Loot(ItemType::PostolBullet, 1);
    Equip(ItemType::Pistol);
    Run(1.3);
    struct Case {
        const char* control;
        // A plain function pointer is enough because the lambdas below capture nothing; both act
        // on process-wide input.
        void (*press)(bool);
    };
    const Case cases[] = {
        {"Fire button", [](bool down) { engine::Input::Get().SetButton("Fire", down); }},
        {"held pointer's button", [](bool down) { engine::PointerLock::SetPressed(down); }},
    };
    for (const Case& c : cases) {
        const int before = pistol->bulletsInMag;
        c.press(true);
        engine.Frame(kFrame);
        EXPECT_TRUE(rack->isFire) << c.control;
        EXPECT_EQ(pistol->bulletsInMag, before - 1) << c.control;
        c.press(false);
        // Twice the shot's wait, so a gun still firing after the release would have spent another
        // round.
        Run(0.5);
        EXPECT_FALSE(rack->isFire) << c.control;
        EXPECT_EQ(pistol->bulletsInMag, before - 1) << c.control << ": let go, no more shots";
    }
}

TEST_F(WeaponTest, AFlareHitShowsTheMarkerForTenFrames) {
    Loot(ItemType::PostolBullet, 1);
    Equip(ItemType::Pistol_01);
    Run(1.3);
    rack->Fire();
    EXPECT_TRUE(flare->ActiveSelf());
    // The target is centred at z = 2 and is 0.5 deep, so the ray meets it at 2 - 0.25 = 1.75.
    EXPECT_NEAR(flare->GetTransform().Position().z, 1.75f, 1e-3f) << "on the target's face";
    Run(5.0 / 60.0);
    engine.Frame(kFrame);  // the shot's wait is over by the next one
    // With the six frames before, 21 frames or 0.35 s have passed since the first shot, beyond the
    // wait of 0.25 s, so the next Fire does shoot.
    Run(0.25);
    rack->Fire();  // a second hit restarts the ten frames
    // Checks every frame and not just the last, so a marker that flickers or goes out early is
    // caught, along with the exact frame in which it hides.
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
        EXPECT_TRUE(flare->ActiveSelf()) << "frame " << i + 1;
    }
    engine.Frame(kFrame);
    EXPECT_FALSE(flare->ActiveSelf()) << "hidden in the eleventh";
}

// A tree or a water source that counts what strikes it.
class StrikeDouble : public engine::Component, public records::StrikeTarget {
public:
    bool isWater = false;
    // Keeps the sign, size and number of the changes, so a test can tell a draw of +10 from a chop
    // of -1 and either from a double strike.
    std::vector<int> changes;
    bool IsWaterSource() const override { return isWater; }
    void ChangeHealth(int delta) override { changes.push_back(delta); }
};

// A garden plot that counts its strikes.
class PlotDouble : public engine::Component, public records::PlantTarget {
public:
    int strikes = 0;
    void Strike() override { ++strikes; }
};

// A kind of target the game does not have, told by its own tag.
class Crate : public engine::Component {
public:
    // Holds the damage as the dispatch hands it over, before any roll.
    std::vector<std::pair<combat::HitWay, int>> hits;  // the way and the damage it came with
};

// Calls the trigger's handler directly instead of waiting for physics to report a touch. That
// fixes the order of the touches and avoids depending on where things stand; it also means a call
// gets through even when the volume is switched off.
class WeaponHitsTest : public WeaponTest {
protected:
    WeaponHitsTest() { trigger = hitVolume->GetComponent<combat::WeaponTrigger>(); }
    // Far from the volume, so only the calls below touch it.
    engine::Collider* Thing(const char* name, const char* tag, glm::vec3 at = {40.0f, 0.0f, 40.0f}) {
        engine::SceneObject* o = engine.CreateObject(name);
        // The tag is one of the ways the dispatch tells kinds of target apart; a plot, by
        // contrast, is known by its component.
        o->tag = tag;
        o->GetTransform().SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    creatures::AnimalBotController* Boar(engine::Collider* c) {
        auto* a = c->GetSceneObject().AddComponent<creatures::AnimalBotController>();
        // High enough that no single strike kills the animal. With no speed and a calm temper it
        // stays where the test put it.
        a->healthMax = a->healthCurrent = 1000;
        a->isAggressive = creatures::BotAggressiveness::Calm;
        a->moveSpeed = 0.0f;
        return a;
    }
    StrikeDouble* Tree(engine::Collider* c, bool water) {
        // The strike part sits on the tree's object above the collider's.
        engine::SceneObject* tree = engine.CreateObject("TreeRoot");
        // The collider goes below the strike part, so the strike has to be searched for upwards
        // from what was touched. The caller gets the part on the root and destroys that object
        // when done.
        c->GetTransform().SetParent(&tree->GetTransform());
        auto* strike = tree->AddComponent<StrikeDouble>();
        strike->isWater = water;
        return strike;
    }
    // Opens the volume as a swing does but without Fire, so it needs no energy and no ready
    // weapon. Clearing swingDone is what lets the next touch count.
    void Swing() {
        hitVolume->SetEnabled(true);
        if (Weapon* w = rack->Current()) w->swingDone = false;
    }
    combat::WeaponTrigger* trigger = nullptr;
};

TEST_F(WeaponHitsTest, ASwingIntoAnAnimalAndATreeHurtsOnlyTheFirstItTouches) {
    Equip(ItemType::Axe);
    for (const bool animalFirst : {true, false}) {
        engine::Collider* animalBox = Thing("Boar", "Animal");
        engine::Collider* treeBox = Thing("Trunk", "Tree");
        creatures::AnimalBotController* boar = Boar(animalBox);
        StrikeDouble* tree = Tree(treeBox, false);
        Swing();
        trigger->OnTriggerEnter(animalFirst ? *animalBox : *treeBox);
        // The second touch arrives although the first has already switched the volume off, because
        // the handler is called by hand. Only swingDone can stop it from doing harm.
        trigger->OnTriggerEnter(animalFirst ? *treeBox : *animalBox);
        EXPECT_EQ(boar->healthCurrent < 1000, animalFirst);
        if (animalFirst) {
            // A roll of 10 gives at least 10 / 2 = 5.
            EXPECT_GE(1000 - boar->healthCurrent, 5) << "the axe's roll of 10";
        }
        EXPECT_EQ(tree->changes.empty(), animalFirst);
        EXPECT_FALSE(hitVolume->Enabled());
        EXPECT_TRUE(axe->swingDone);
        // Both objects go before the second round, which builds new ones with the same names and
        // tags.
        engine.DestroyImmediate(&animalBox->GetSceneObject());
        engine.DestroyImmediate(&tree->GetSceneObject());
    }
}

// An empty list together with a switched-off volume means the swing ended there without effect, as
// with an axe on water. The pistol is no melee weapon, so for it the touch is ignored and the
// volume stays on.
TEST_F(WeaponHitsTest, FistsDrawFromAWaterSourceAnAxeDoesNotAndEveryMeleeWeaponTakesOneFromATree) {
    struct Case {
        ItemType weapon;
        bool water;
        std::vector<int> changes;
        bool volumeOff;
    };
    for (const Case& c : {Case{ItemType::Fists, true, {10}, true}, Case{ItemType::Axe, true, {}, true},
                          Case{ItemType::Knife, true, {}, true}, Case{ItemType::Fists, false, {-1}, true},
                          Case{ItemType::Axe, false, {-1}, true}, Case{ItemType::Knife, false, {-1}, true},
                          Case{ItemType::Pistol, false, {}, false}}) {
        Loot(c.weapon, 1);
        Equip(c.weapon);
        engine::Collider* box = Thing("Trunk", "Tree");
        StrikeDouble* strike = Tree(box, c.water);
        Swing();
        trigger->OnTriggerEnter(*box);
        EXPECT_EQ(strike->changes, c.changes) << records::ItemTypeName(c.weapon) << (c.water ? " on water" : " on a tree");
        EXPECT_EQ(!hitVolume->Enabled(), c.volumeOff) << records::ItemTypeName(c.weapon);
        engine.DestroyImmediate(&strike->GetSceneObject());
    }
}

TEST_F(WeaponHitsTest, APersonsSwingHurtsThePlayerAndThePlayersSwingHurtsAPersonAndRaisesTheAlarm) {
    Equip(ItemType::Axe);
    engine::Collider* person = Thing("Hunter", "bot");
    auto* health = person->GetSceneObject().AddComponent<core::Player>();
    health->health = health->maxhealth = 50;
    // The counter is compared with its own earlier value, so the check does not depend on what the
    // game starts it at.
    const int agression = services::Get<core::Alarm>()->agression;
    Swing();
    trigger->OnTriggerEnter(*person);
    // The axe's damage of 10 is rolled, so between 5 and 9 of the 50 are gone.
    EXPECT_GE(50 - health->health, 5);
    EXPECT_LE(50 - health->health, 9);
    EXPECT_TRUE(health->hit);
    EXPECT_FLOAT_EQ(health->timer, 5.0f);
    EXPECT_EQ(services::Get<core::Alarm>()->agression, agression + 1);

    // The same volume as a hostile person's: only the player counts.
    trigger->IsBot = true;
    body->tag = "Player";
    vitals->healthCurrent = 100.0f;
    Swing();
    trigger->OnTriggerEnter(*person);
    // Still on after the touch, so a bystander in the way does not use up the swing before it
    // reaches the player.
    EXPECT_TRUE(hitVolume->Enabled()) << "a person's swing passes over other people";
    trigger->OnTriggerEnter(*body->AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(hitVolume->Enabled());
    // The roll of 5 to 9 comes off 100, which leaves 91 to 95.
    EXPECT_LE(vitals->healthCurrent, 95.0f);
    EXPECT_GE(vitals->healthCurrent, 91.0f);
}

TEST_F(WeaponHitsTest, AShotIntoAnAnimalTakesTheGunsRoll) {
    target->GetTransform().SetPosition({40.0f, 0.0f, 40.0f});  // out of the line of fire
    engine::Collider* box = Thing("Boar", "Animal", {0.0f, 0.0f, 2.0f});
    // Thing makes a trigger; the box becomes solid here, like the target whose place in the line
    // of fire it takes.
    box->isTrigger = false;
    creatures::AnimalBotController* boar = Boar(box);
    Loot(ItemType::PostolBullet, 1);
    Equip(ItemType::Pistol_01);
    Run(1.3);  // loaded
    rack->Fire();
    EXPECT_GE(1000 - boar->healthCurrent, 5);
    EXPECT_LE(1000 - boar->healthCurrent, 9);
    // The shot goes to the animal alone; the usual target was moved aside and must not be reported
    // as well.
    EXPECT_EQ(target->hits, 0);
}

TEST_F(WeaponHitsTest, AnArrowOfTwentyDealsTenToNineteenToAnAnimalAndSticksInItsSpine) {
    engine::Collider* box = Thing("Boar", "Animal");
    engine::SceneObject* spine = &rig.AddNamed(services::names::kSpine);
    // Parented before Boar adds the controller, because the controller looks for the spine by name
    // under its own object.
    spine->GetTransform().SetParent(&box->GetTransform());
    creatures::AnimalBotController* boar = Boar(box);
    ASSERT_EQ(boar->spine.Get(), &spine->GetTransform()) << "found under the animal by its name";
    std::set<int> dealt;
    // Ten values are possible, 10 to 19, and 150 rolls make it very unlikely that one of them is
    // missed.
    for (int i = 0; i < 150; ++i) {
        engine::SceneObject* a = engine.CreateObject("Arrow");
        auto* arrow = a->AddComponent<combat::Arrow>();
        arrow->Shoot();
        Run(0.35);  // armed
        const int before = boar->healthCurrent;
        // A collision made by hand with only the struck object filled in, so the arrow needs no
        // flight and cannot miss.
        engine::Collision hit;
        hit.sceneObject = &box->GetSceneObject();
        arrow->OnCollisionEnter(hit);
        dealt.insert(before - boar->healthCurrent);
        ASSERT_EQ(a->GetTransform().Parent(), &spine->GetTransform());
        ASSERT_TRUE(arrow->hasHit);
        engine.DestroyImmediate(a);
        // Without this the animal could not last: 150 hits of at least 10 come to 1500, more than
        // its 1000.
        boar->healthCurrent = 1000;
    }
    EXPECT_EQ(*dealt.begin(), 10);
    EXPECT_EQ(*dealt.rbegin(), 19);
    EXPECT_EQ(dealt.size(), 10u);
}

// The plot carries no telling tag, so it can only be recognised by its plant part. For the pistol
// the touch does nothing and leaves the volume on.
TEST_F(WeaponHitsTest, APlotIsStruckAsAPlantByItsPartAndOnlyByAMeleeWeapon) {
    struct Case {
        ItemType weapon;
        int strikes;
        bool volumeOff;
    };
    for (const Case c : {Case{ItemType::Fists, 1, true}, Case{ItemType::Axe, 1, true}, Case{ItemType::Pistol, 0, false}}) {
        Loot(c.weapon, 1);
        Equip(c.weapon);
        engine::Collider* box = Thing("Plot", "Untagged");
        auto* plot = box->GetSceneObject().AddComponent<PlotDouble>();
        Swing();
        trigger->OnTriggerEnter(*box);
        EXPECT_EQ(plot->strikes, c.strikes) << records::ItemTypeName(c.weapon);
        EXPECT_EQ(!hitVolume->Enabled(), c.volumeOff) << records::ItemTypeName(c.weapon);
        engine.DestroyImmediate(&plot->GetSceneObject());
    }
}

TEST_F(WeaponHitsTest, AKindAddedToTheDispatchTakesASwingAnArrowARayAndABlast) {
    // Records the hit and reports it as taken, naming the struck object's transform as the place
    // for an arrow to stick. It needs a Crate on the object touched.
    const combat::HitReaction count = [](const combat::Hit& hit) {
        hit.touched.GetComponent<Crate>()->hits.emplace_back(hit.way, hit.damage);
        return combat::HitOutcome{true, &hit.touched.GetTransform()};
    };
    combat::AddTargetKind({.name = "crate", .tag = "Crate", .reachedBy = combat::HitSide::Anyone,
                           .swing = count, .arrow = count, .ray = count, .blast = count});
    // The table of kinds outlives the test. Removing the entry in a destructor takes it out
    // however the test ends, so later tests do not meet a kind they never added.
    const struct Forget {
        ~Forget() { combat::RemoveTargetKind("crate"); }
    } forget;
    target->GetTransform().SetPosition({40.0f, 0.0f, 40.0f});  // out of the line of fire
    engine::Collider* box = Thing("Crate", "Crate", {0.0f, 0.0f, 2.0f});
    box->isTrigger = false;
    Crate* crate = box->GetSceneObject().AddComponent<Crate>();
    using combat::HitWay;
    using Hits = std::vector<std::pair<HitWay, int>>;

    Equip(ItemType::Axe);
    Swing();
    trigger->OnTriggerEnter(*box);
    // Exactly 10, the axe's full damage and not a roll of 5 to 9: the dispatch passes the raw
    // number on and leaves the roll to each reaction.
    EXPECT_EQ(crate->hits, (Hits{{HitWay::Swing, 10}}));
    EXPECT_FALSE(hitVolume->Enabled()) << "the swing ends on it";

    auto* arrow = engine.CreateObject("Arrow")->AddComponent<combat::Arrow>();
    arrow->Shoot();
    Run(0.35);  // armed
    engine::Collision struck;
    struck.sceneObject = &box->GetSceneObject();
    arrow->OnCollisionEnter(struck);
    // The arrow's full 20, where the animal's reaction above turned the same arrow into 10 to 19.
    EXPECT_EQ(crate->hits.back(), std::make_pair(HitWay::Arrow, 20));
    EXPECT_EQ(arrow->GetTransform().Parent(), &box->GetTransform()) << "the arrow sticks where the kind says";

    Loot(ItemType::PostolBullet, 1);
    Equip(ItemType::Pistol_01);
    Run(1.3);  // loaded
    rack->Fire();
    // Again the unrolled damage, this time from the revolver's ray.
    EXPECT_EQ(crate->hits.back(), std::make_pair(HitWay::Ray, 10));
    EXPECT_FALSE(flare->ActiveSelf()) << "the flare marks only what no kind takes";

    engine::SceneObject* grenade = engine.CreateObject("Grenade");
    // The crate stands at (0, 0, 2), so the blast is two units to its side.
    grenade->GetTransform().SetPosition({2.0f, 0.0f, 2.0f});
    auto* blast = grenade->AddComponent<combat::WGranade>();
    blast->energy = 10.0f;
    blast->Explode();
    EXPECT_EQ(crate->hits.back(), std::make_pair(HitWay::Blast, 30)) << "two units from the blast";
    // One entry for each of the four ways: no way was reported twice, and none of them set off
    // another.
    EXPECT_EQ(crate->hits.size(), 4u);
    EXPECT_EQ(target->hits, 0);
}

}  // namespace
