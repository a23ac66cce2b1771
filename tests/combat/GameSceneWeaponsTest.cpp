// The weapons as the game scene authors them: fists in hand at the start, the
// HUD's Fire button swinging them, and a pistol with its slot's ammunition text.
#include "combat/HitTarget.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "core/ItemActions.h"
#include "core/PlayerController.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "records/Inventory.h"
#include "records/ItemType.h"
#include "services/GameServices.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

using records::ItemType;
using testing_support::RunFrames;

// Plays the real game scene through its input queue and held pointer, and judges the weapons by
// what they change: energy spent, ammunition text, hits on a target and which models are shown.
// The first test goes from fists to a pistol, using the fact that the rack's weapons and the HUD's
// ammunition texts share slot numbers. The later ones check that a click goes to a waiting
// building piece before it swings the fists, and that each weapon's model carries its hands.
TEST(GameSceneWeaponsTest, FistsAtTheStartTheFireButtonSwingsAndAPistolShowsItsRounds) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    const testing_support::QuietLog& log = game.log;

    combat::WeaponController* rack = services::Get<combat::WeaponController>();
    ASSERT_NE(rack, nullptr);
    ASSERT_GE(rack->weapons.size(), 12u);
    int shown = 0;
    for (const auto& w : rack->weapons) {
        ASSERT_TRUE(w && w->weaponObject) << "every weapon has a model";
        // ActiveSelf reads the model's own switch, so the sum counts the models turned on, and
        // exactly one may be.
        shown += w->weaponObject->ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(rack->Current()->itemType, ItemType::Fists);
    EXPECT_TRUE(rack->weapons[4]->isFlare);

    engine::SceneObject* fire = engine.Find("BtnFire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetComponent<engine::ui::TouchButton>()->buttonName, "Fire");
    survival::PlayerData* vitals = services::Get<survival::PlayerData>();
    const float energy = vitals->energyCurrent;
    // The tap is only queued; the frame that follows has to take it up before the energy drops.
    engine::Input::Get().QueueButtonTap("Fire");
    RunFrames(engine, 1);
    // A swing costs the weapon's weight in energy. The tolerance leaves room for other small
    // changes during the frame.
    EXPECT_NEAR(vitals->energyCurrent, energy - rack->Current()->weight, 0.1f) << "one punch";

    // Every slot that loads has its text on the HUD, and only those.
    const core::PlayerController* outcome = services::Get<core::PlayerController>();
    ASSERT_LE(outcome->wtxt.size(), rack->weapons.size());
    int pistolSlot = -1;
    for (std::size_t slot = 0; slot < rack->weapons.size(); ++slot) {
        const combat::Weapon& w = *rack->weapons[slot];
        // The list of texts may be shorter than the rack; a slot past its end counts as having no
        // text and must belong to a weapon that does not reload.
        const engine::ui::Text* text = slot < outcome->wtxt.size() ? outcome->wtxt[slot].Get() : nullptr;
        EXPECT_EQ(text != nullptr, w.Reloads()) << w.Name();
        if (text != nullptr) {
            EXPECT_EQ(text->GetSceneObject().name, w.Name()) << "its row";
            EXPECT_FALSE(text->GetSceneObject().ActiveSelf()) << "none with fists";
        }
        if (w.itemType == ItemType::Pistol) pistolSlot = static_cast<int>(slot);
    }
    ASSERT_GE(pistolSlot, 0);
    core::ItemActions* actions = services::Get<core::ItemActions>();
    actions->LootTheItem(ItemType::Pistol, 1);
    actions->LootTheItem(ItemType::PostolBullet, 2);
    actions->Equip(ItemType::Pistol);
    RunFrames(engine, 90);  // the reload
    const engine::ui::Text& ammo = *outcome->wtxt[pistolSlot];
    ASSERT_TRUE(ammo.GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(ammo.text, "7/7");

    // A shot leaves the player's own body and reports the target in the view's centre.
    const engine::Transform& view = *services::Get<services::PlayerCamera>();
    engine::SceneObject* t = engine.CreateObject("Target");
    // Four units straight ahead of the camera with a box one unit wide, so a shot through the
    // view's centre cannot miss it.
    t->GetTransform().SetPosition(view.Position() + view.Forward() * 4.0f);
    t->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    auto* target = t->AddComponent<combat::HitTarget>();
    RunFrames(engine, 2);
    engine::Input::Get().QueueButtonTap("Fire");
    RunFrames(engine, 3);
    EXPECT_EQ(target->hits, 1);
    // One shot takes 1 from the first number and leaves the second alone.
    EXPECT_EQ(ammo.text, "6/7");
    EXPECT_EQ(log.Errors(), 0);
}

TEST(GameSceneWeaponsTest, TheHeldPointerPlacesAWaitingPieceWithoutASwingAndSwingsOtherwise) {
    testing_support::GameSceneInPlay game;
    engine::Engine& engine = game.engine;
    survival::PlayerData* vitals = services::Get<survival::PlayerData>();
    core::ItemActions* actions = services::Get<core::ItemActions>();
    actions->LootTheItem(ItemType::BFloor, 1);
    // Leaves the floor waiting to be placed, which is what the first click has to use up.
    actions->UseItem(static_cast<int>(ItemType::BFloor));
    RunFrames(engine, 2);
    // The release and its two frames matter: without them the second call would continue the same
    // press instead of starting a new one.
    const auto click = [&] {
        engine::PointerLock::SetPressed(true);
        RunFrames(engine, 3);
        engine::PointerLock::SetPressed(false);
        RunFrames(engine, 2);
    };

    const float energy = vitals->energyCurrent;
    click();
    EXPECT_EQ(services::Get<records::PlayerStore>()->GetItemsCount(ItemType::BFloor), 0) << "the floor is placed";
    EXPECT_NEAR(vitals->energyCurrent, energy, 0.5f) << "and the fists did not swing on that press";
    click();
    // Measured from the energy before both clicks, so the two together must have cost exactly one
    // swing.
    EXPECT_NEAR(vitals->energyCurrent, energy - services::Get<combat::WeaponController>()->Current()->weight, 0.5f)
        << "with nothing waiting, a press swings";
    EXPECT_EQ(game.log.Errors(), 0);
}

TEST(GameSceneWeaponsTest, EveryHeldModelShowsAHandAndAForearmLitLikeTheWorld) {
    testing_support::GameSceneInPlay game;
    combat::WeaponController* rack = services::Get<combat::WeaponController>();
    ASSERT_NE(rack, nullptr);
    for (const auto& w : rack->weapons) {
        int hands = 0, forearms = 0;
        // The true takes in inactive objects as well; all but one of the models are switched off
        // at the start, and their renderers would be missed otherwise.
        for (engine::MeshRenderer* r : w->weaponObject->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const bool hand = r->mesh == "meshes/hands/HandGrip.json" || r->mesh.starts_with("meshes/hands/Fist");
            const bool forearm = r->mesh == "meshes/hands/Forearm.json";
            // Passes over the weapon's own meshes, so the checks below apply to hands and forearms
            // alone.
            if (!hand && !forearm) continue;
            hands += hand ? 1 : 0;
            forearms += forearm ? 1 : 0;
            ASSERT_NE(r->GetMesh(), nullptr) << w->Name() << ": " << r->mesh;
            EXPECT_FALSE(r->GetMesh()->colors.empty()) << "the skin and sleeve are the mesh's own colours";
            EXPECT_EQ(r->GetMaterial().shader, engine::ShaderKind::Lit) << w->Name();
        }
        // Fists show both arms; any other weapon is held by a single hand and forearm.
        const int pairs = w->itemType == ItemType::Fists ? 2 : 1;
        EXPECT_EQ(hands, pairs) << w->Name();
        EXPECT_EQ(forearms, pairs) << w->Name();
    }
    EXPECT_EQ(game.log.Errors(), 0);
}
