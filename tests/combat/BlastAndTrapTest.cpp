// The grenade's blast on what stands near it (an animal, a hostile person, the
// player), and a spring trap that catches one animal.
#include "combat/Trap.h"
#include "combat/WGranade.h"
#include "core/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Template.h"
#include "engine/resources/Resources.h"
#include "records/HitLinks.h"
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace {

class FakeAnimal : public engine::Component, public records::AnimalTarget {
public:
    std::vector<int> hits;
    int kills = 0;
    void GetHit(int damage) override { hits.push_back(damage); }
    void Kill() override { ++kills; }
    bool IsAlive() const override { return kills == 0; }
    engine::Transform* Spine() override { return nullptr; }
};

// Records only ChangeHealth. The other setters do nothing and the getters return default values,
// so damage sent by another route would show up as a missing entry in changes.
class HurtVitals : public engine::Component, public records::Vitals {
public:
    std::vector<float> changes;
    records::VitalValues Current() const override { return {}; }
    records::VitalValues Max() const override { return {}; }
    void SetCurrent(const records::VitalValues&) override {}
    void ChangeStats(float, float, float, float, float) override {}
    void ChangeHealth(float amount) override { changes.push_back(amount); }
    void HideTargetBar() override {}
};

class BlastTest : public ::testing::Test {
protected:
    // Puts the object on the x axis, so x is also its signed distance from anything at the origin.
    engine::SceneObject* Place(const char* name, const char* tag, float x) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->tag = tag;
        o->GetTransform().SetPosition({x, 0.0f, 0.0f});
        return o;
    }

    testing_support::QuietLog log;
    engine::Engine engine;
    testing_support::GameRig rig{engine};
};

TEST_F(BlastTest, TheBlastFallsOffWithinFiveUnitsOnAnimalsPeopleAndThePlayer) {
    struct Case {
        float distance;
        int damage;  // (5 - d) x 10, the fraction dropped
    };
    auto* vitals = rig.Add<HurtVitals>();
    engine::SceneObject& body = rig.Body();
    body.tag = "Player";
    // A second health record, on the player's own body; it must stay at 100 while the vitals take
    // the damage.
    auto* own = rig.AddToBody<core::Player>();
    rig.Start();
    rig.Services().Provide<records::Vitals>(vitals);  // a stand-in the wiring does not know
    // For 4.25 the sum is 0.75 x 10 = 7.5, cut to 7. At 5.0 it is 0 and no call at all is
    // expected, not a call with 0. At 7.0 the bare formula would give -20, so that row proves the
    // range limit.
    for (const Case c : {Case{0.5f, 45}, Case{2.0f, 30}, Case{4.25f, 7}, Case{5.0f, 0}, Case{7.0f, 0}}) {
        SCOPED_TRACE(c.distance);
        vitals->changes.clear();
        std::vector<engine::SceneObject*> made;
        // Each target gets its own direction but the same distance, so all of them should take
        // equal damage from the grenade at the origin.
        auto place = [&](const char* name, const char* tag, glm::vec3 dir) {
            engine::SceneObject* o = engine.CreateObject(name);
            o->tag = tag;
            o->GetTransform().SetPosition(dir * c.distance);
            made.push_back(o);
            return o;
        };
        auto* animal = place("Wolf", "Animal", {1, 0, 0})->AddComponent<FakeAnimal>();
        auto* person = place("Hunter", "bot", {0, 0, 1})->AddComponent<core::Player>();
        person->isBot = true;
        body.GetTransform().SetPosition(glm::vec3(-1, 0, 0) * c.distance);
        engine.Frame(0.25);  // the health records fill themselves on their first frame
        // Written after that first frame, since the fill would overwrite an earlier value.
        person->health = own->health = 100;

        engine::SceneObject* grenade = engine.CreateObject("Grenade");
        auto* blast = grenade->AddComponent<combat::WGranade>();
        blast->delay = 1.0f;
        blast->energy = 10.0f;
        // The blast destroys the grenade, so the raw pointer must not be used to ask whether it
        // still exists.
        engine::Ref<engine::SceneObject> alive(grenade);
        engine.Frame(0.25);
        // 0.25 + 0.5 = 0.75 s, short of the 1 s fuse. The three frames that follow bring it to 1.5
        // s, with half a second to spare.
        engine.Frame(0.5);
        EXPECT_TRUE(animal->hits.empty()) << "not before the fuse burns down";
        for (int i = 0; i < 3; ++i) engine.Frame(0.25);
        EXPECT_FALSE(alive) << "the grenade goes with the blast";
        if (c.damage > 0) {
            // Comparing the whole list also proves that the blast struck once and not on several
            // frames.
            EXPECT_EQ(animal->hits, std::vector<int>{c.damage});
            EXPECT_EQ(vitals->changes, std::vector<float>{-static_cast<float>(c.damage)});
        } else {
            EXPECT_TRUE(animal->hits.empty());
            EXPECT_TRUE(vitals->changes.empty());
        }
        EXPECT_EQ(person->health, 100 - c.damage);
        EXPECT_EQ(own->health, 100) << "the player's hurt goes to the vitals";
        // The next distance must find only its own targets. The player's body stays and is merely
        // moved, and the frame after this loop lets the removals happen.
        for (engine::SceneObject* o : made) engine.Destroy(o);
        engine.Frame(0.25);
    }
}

TEST_F(BlastTest, TheGameGrenadeBurstsAfterItsFuseAndItsEffectAndSoundGoAfterwards) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::SceneObject* ground = engine.CreateObject("Ground");
    // A box one unit high centred at -0.5 has its top at y = 0, so the grenade dropped from 0.1
    // comes to rest there; without it the grenade would fall for the whole fuse and end up out of
    // range.
    ground->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
    auto* animal = Place("Boar", "Animal", 2.0f)->AddComponent<FakeAnimal>();
    engine::Ref<engine::SceneObject> grenade(
        engine.Instantiate(engine::Template::Load("templates/combat/Grenade"), {0.0f, 0.1f, 0.0f}, glm::quat(1, 0, 0, 0)));
    ASSERT_TRUE(grenade);
    EXPECT_EQ(grenade->tag, "PlayerBullet");
    // Eleven frames make 2.75 s, and the two after the check make 3.25 s, so the burst has to fall
    // between those marks.
    for (int i = 0; i < 11; ++i) engine.Frame(0.25);
    EXPECT_TRUE(grenade) << "a three-second fuse";
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_FALSE(grenade);
    ASSERT_EQ(animal->hits.size(), 1u);
    // Resting slightly above the ground lengthens the distance a little: 0.1 up gives about 2.0025
    // units, so 29.97, cut to 29. Hence the tolerance of 1.
    EXPECT_NEAR(animal->hits[0], 30, 1) << "about 2 units away, 10 a unit";
    EXPECT_NE(engine.Find("Explosion"), nullptr);
    EXPECT_NE(engine.Find("ExplosionSound"), nullptr);
    for (int i = 0; i < 10; ++i) engine.Frame(0.25);
    EXPECT_EQ(engine.Find("Explosion"), nullptr);
    EXPECT_EQ(engine.Find("ExplosionSound"), nullptr);
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BlastTest, APlayersGrenadeKnocksATankLooseAndSetsAHelicopterOnFire) {
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    // The number and places of the fires are random; a fixed seed makes each run draw the same
    // ones.
    engine::Random::Seed(5);
    engine::SceneObject* grenade = Place("Grenade", "PlayerBullet", 0.0f);
    auto* blast = grenade->AddComponent<combat::WGranade>();
    // Far longer than the test, so no blast disturbs the collision checks.
    blast->delay = 100.0f;
    // Calls the handler without a physics step, filling in only the object and its transform. A
    // handler that comes to read other collision data will need it set here as well.
    auto hitBy = [&](engine::SceneObject* o) {
        engine::Collision c;
        c.sceneObject = o;
        c.transform = &o->GetTransform();
        blast->OnCollisionEnter(c);
    };
    engine::SceneObject* tank = Place("Tank", "tank", 20.0f);
    auto* tankBody = tank->AddComponent<engine::Rigidbody>();
    // Starts kinematic so that the change to false can be seen; the helicopter's gravity starts
    // off for the same reason.
    tankBody->isKinematic = true;
    hitBy(tank);
    EXPECT_FALSE(tankBody->isKinematic) << "physics takes the tank over";

    // Twelve tries sample the random ranges: one to four fires, x offsets from 0 up to 5 and z
    // offsets from -5 up to 5, upper ends excluded.
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject* helicopter = Place("Helicopter", "Helic", 40.0f);
        auto* body = helicopter->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        hitBy(helicopter);
        EXPECT_TRUE(body->useGravity) << "it falls";
        const int fires = helicopter->GetTransform().ChildCount();
        EXPECT_GE(fires, 1);
        EXPECT_LE(fires, 4);
        for (int f = 0; f < fires; ++f) {
            // No frame runs inside this loop, so the helicopter is still at x = 40 despite its
            // gravity, and subtracting that leaves the fire's own offset.
            const glm::vec3 offset = helicopter->GetTransform().Child(f)->Position() - glm::vec3(40.0f, 0.0f, 0.0f);
            EXPECT_GE(offset.x, 0.0f);
            EXPECT_LT(offset.x, 5.0f);
            EXPECT_GE(offset.z, -5.0f);
            EXPECT_LT(offset.z, 5.0f);
        }
        engine.Destroy(helicopter);
    }
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(BlastTest, ASprungTrapIgnoresTheSecondAnimalAndGoesAfterItsLife) {
    rig.AddNamed(services::names::kSoundTrap).AddComponent<engine::AudioSource>();
    rig.Start();
    engine::SceneObject* trapObject = engine.CreateObject("MetalTrap");
    trapObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
    trapObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    engine::SceneObject* jaws[2];
    for (int i = 0; i < 2; ++i) {
        jaws[i] = engine.CreateObject(i == 0 ? "Jaw1" : "Jaw2");
        // The trap is never handed its jaws, so they are in place as named children before it is
        // added and gets its first frame.
        jaws[i]->GetTransform().SetParent(&trapObject->GetTransform());
    }
    auto* trap = trapObject->AddComponent<combat::Trap>();
    engine::Ref<engine::SceneObject> alive(trapObject);
    engine.Frame(0.25);

    rig.Body().tag = "Player";
    trap->OnTriggerEnter(*rig.Body().AddComponent<engine::BoxCollider>());
    EXPECT_FALSE(trap->Sprung()) << "only animals spring it";

    FakeAnimal* animals[2];
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* o = Place(i == 0 ? "Boar" : "Wolf", "Animal", 0.0f);
        o->AddComponent<engine::BoxCollider>();
        animals[i] = o->AddComponent<FakeAnimal>();
    }
    // Both animals already stand in the trap, but no frame has run since they were placed, so
    // physics cannot report either of them first and the order of these calls decides.
    trap->OnTriggerEnter(*animals[0]->GetComponent<engine::Collider>());
    EXPECT_TRUE(trap->Sprung());
    EXPECT_EQ(animals[0]->kills, 1);
    // Pitch is the turn about the x axis, converted here from radians; the two jaws close by
    // turning opposite ways.
    const auto angle = [](engine::SceneObject* jaw) { return glm::degrees(glm::pitch(jaw->GetTransform().localRotation)); };
    EXPECT_NEAR(angle(jaws[0]), -90.0f, 0.5f);
    EXPECT_NEAR(angle(jaws[1]), 90.0f, 0.5f);

    trap->OnTriggerEnter(*animals[1]->GetComponent<engine::Collider>());
    EXPECT_EQ(animals[1]->kills, 0) << "a trap catches one animal";
    EXPECT_NEAR(angle(jaws[0]), -90.0f, 0.5f) << "the jaws stay shut";

    // 39 x 0.25 = 9.75 s with the trap still there, then 10.25 s with it gone, so its life ends
    // between the two.
    for (int i = 0; i < 39; ++i) engine.Frame(0.25);
    EXPECT_TRUE(alive);
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_FALSE(alive) << "gone once its life runs out";
}

}  // namespace
