// Trigger enter/leave and collision enter, told to both objects once per contact.
#include "PhysicsFixture.h"

#include "engine/physics/Collision.h"
#include "records/Layers.h"

#include <functional>
#include <memory>

namespace physics_test {
namespace {

using Journal = std::shared_ptr<std::vector<std::string>>;

// Writes every contact call it gets; the journal outlives the engine, whose shutdown still reports.
class Listener : public engine::Component {
public:
    // Must be set before the first contact, because the callbacks write through it unchecked.
    Journal journal;
    engine::Collision last;
    void OnTriggerEnter(engine::Collider& other) override { journal->push_back(Name() + " enter " + other.Name()); }
    void OnTriggerLeave(engine::Collider& other) override { journal->push_back(Name() + " leave " + other.Name()); }
    void OnCollisionEnter(const engine::Collision& c) override {
        // The receiver's name comes first: "Ground hit Crate" is the ground being told about the
        // crate.
        journal->push_back(Name() + " hit " + c.collider->Name());
        last = c;
    }
};

class Events : public PhysicsFixture {
protected:
    // Shared rather than plainly owned: this member is destroyed before the base fixture and its
    // engine, and the copy in each Listener keeps the journal alive for calls made during
    // shutdown.
    Journal journal = std::make_shared<std::vector<std::string>>();
    Listener* Listen(engine::SceneObject& o) {
        auto* l = o.AddComponent<Listener>();
        l->journal = journal;
        return l;
    }
};

// Moves the object through the zone along +X by code, each physics step.
class Slider : public engine::Component {
public:
    // Null means the object is moved through its transform; a capsule has to be moved by its own
    // Move.
    engine::CharacterCapsule* capsule = nullptr;
    void OnPhysicsStep() override {
        const glm::vec3 step(0.1f, 0, 0);
        if (capsule != nullptr) capsule->Move(step);
        else GetTransform().Translate(step);
    }
};

TEST_F(Events, WhateverPassesThroughATriggerEntersOnceAndLeavesOnce) {
    struct Case {
        const char* mover;
        std::function<engine::SceneObject*()> make;
    };
    // The movers are functions, not objects, so each is made inside the loop after its zone, and
    // no two cases share the world.
    const std::vector<Case> cases = {
        {"a falling body", [this] { return &Crate("Crate", {0, 4, 0})->GetSceneObject(); }},
        {"a kinematic body moved by code", [this] {
             // Starts 2 m short of the zone's near face at x = -2. At 0.1 m a step, 150 steps
             // carry it to x = 11, well past the far face at x = 2.
             engine::Rigidbody* b = Crate("Crate", {-4, 0, 0});
             b->isKinematic = true;
             b->GetSceneObject().AddComponent<Slider>();
             return &b->GetSceneObject();
         }},
        {"a walking capsule", [this] {
             // Named "Crate" like the other movers, so that one expected journal serves all three
             // cases.
             engine::SceneObject* o = Object("Crate", {-4, 0, 0});
             o->AddComponent<Slider>()->capsule = o->AddComponent<engine::CharacterCapsule>();
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        engine::BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 2, 4}, records::layers::Water);
        zone->isTrigger = true;
        Listen(zone->GetSceneObject());
        engine::SceneObject* mover = c.make();
        Listen(*mover);
        Steps(150);  // 11 m of fall, or 15 m of sliding: in and out again
        EXPECT_EQ(*journal, (std::vector<std::string>{"Zone enter Crate", "Crate enter Zone", "Zone leave Crate",
                                                      "Crate leave Zone"}));
        engine.DestroyImmediate(mover);
        engine.DestroyImmediate(&zone->GetSceneObject());
        // Cleared only after both objects are gone, so nothing their removal may write reaches the
        // next case.
        journal->clear();
    }
}

TEST_F(Events, ATriggerWithLayersTakesInOnlyCollidersOnThem) {
    struct Case {
        int layer;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {records::layers::Player, {"Zone enter Crate", "Crate enter Zone", "Zone leave Crate", "Crate leave Zone"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        engine::BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 2, 4});
        // Both the trigger flag and the mask are set before the first step, so the zone never
        // meets the crate as a solid box or without its filter.
        zone->isTrigger = true;
        zone->triggerLayers = engine::MaskOf(records::layers::Player);
        Listen(zone->GetSceneObject());
        engine::Rigidbody* b = Crate("Crate", {-4, 0, 0});
        b->isKinematic = true;
        // The layer is the only thing that differs between the cases. Off the mask, neither side
        // is told anything, not even the crate.
        b->GetSceneObject().layer = c.layer;
        b->GetSceneObject().AddComponent<Slider>();
        Listen(b->GetSceneObject());
        Steps(150);
        EXPECT_EQ(*journal, c.told);
        engine.DestroyImmediate(&b->GetSceneObject());
        engine.DestroyImmediate(&zone->GetSceneObject());
        journal->clear();
    }
}

// The side that ends the contact hears nothing, even where its Listener is still enabled, as when
// only a collider is switched off. The side that remains gets the one leave call.
TEST_F(Events, EndingAContactInsideATriggerTellsLeaveToTheOtherSideOnce) {
    struct Case {
        const char* how;
        std::function<void(engine::Engine&, engine::Rigidbody&, engine::BoxCollider&)> end;
        std::vector<std::string> expect;
    };
    const std::vector<Case> cases = {
        {"destroy the body's object", [](engine::Engine& e, engine::Rigidbody& b, engine::BoxCollider&) {
             // Destroy waits for the end of the frame, so the leave is looked for only after
             // further steps.
             e.Destroy(&b.GetSceneObject());
         }, {"Zone leave Crate"}},
        {"switch the body's collider off", [](engine::Engine&, engine::Rigidbody& b, engine::BoxCollider&) {
             b.GetComponent<engine::BoxCollider>()->SetEnabled(false);
         }, {"Zone leave Crate"}},
        {"switch the body off", [](engine::Engine&, engine::Rigidbody& b, engine::BoxCollider&) {
             b.SetEnabled(false);  // a collider without a body does not touch a still trigger
         }, {"Zone leave Crate"}},
        {"deactivate the body's object", [](engine::Engine&, engine::Rigidbody& b, engine::BoxCollider&) {
             b.GetSceneObject().SetActive(false);
         }, {"Zone leave Crate"}},
        {"switch the trigger off", [](engine::Engine&, engine::Rigidbody&, engine::BoxCollider& zone) {
             // The mirror image of the cases above: here the crate is the side that remains.
             zone.SetEnabled(false);
         }, {"Crate leave Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        engine::BoxCollider* zone = Box("Zone", {0, 0, 0}, {4, 2, 4});
        zone->isTrigger = true;
        Listen(zone->GetSceneObject());
        engine::Rigidbody* crate = Crate("Crate", {0, 0, 0});
        // Without gravity the crate stays at the zone's centre, so only the case's own action can
        // end the contact.
        crate->useGravity = false;
        Listen(crate->GetSceneObject());
        Steps(3);
        // An assert, because without a contact under way the rest of the case would prove nothing.
        ASSERT_EQ(*journal, (std::vector<std::string>{"Zone enter Crate", "Crate enter Zone"}));
        journal->clear();
        c.end(engine, *crate, *zone);
        Steps(5);
        EXPECT_EQ(*journal, c.expect);
        journal->clear();
        // Clearing up between cases says nothing either: each side is gone or switched off.
        for (const auto& o : engine.Objects()) {
            // Looked up by name, since the crate pointer is no longer valid once a case has
            // destroyed its object.
            if (o && (o->name == "Crate" || o->name == "Zone")) engine.DestroyImmediate(o.get());
        }
        EXPECT_TRUE(journal->empty());
    }
}

// Each side sees the collision from its own end, so the normals are opposite. The relative
// velocity is the other side's minus one's own: the crate falls at -6.3 m/s onto still ground and
// reads +6.3.
TEST_F(Events, ALandingIsOneCollisionEnterForEachSide) {
    Listen(Box("Ground", {0, -0.5f, 0}, {10, 1, 10})->GetSceneObject());
    // The ground's top is at y = 0 and the crate's half height is 0.5, so from 2.5 its underside
    // has 2 m to fall.
    engine::Rigidbody* crate = Crate("Crate", {0, 2.5f, 0});
    Listener* onCrate = Listen(crate->GetSceneObject());
    Listener* onGround = engine.Find("Ground")->GetComponent<Listener>();
    Steps(200);  // falls 2 m, lands, settles: resting contact must not enter again
    EXPECT_EQ(*journal, (std::vector<std::string>{"Ground hit Crate", "Crate hit Ground"}));
    // The field holds the other side's body: the ground has none, so the crate sees null, while
    // the ground sees the crate's.
    EXPECT_EQ(onCrate->last.rigidbody, nullptr);
    EXPECT_NEAR(onCrate->last.normal.y, 1.0f, 0.01f);  // from the ground toward the crate
    EXPECT_FALSE(onCrate->last.contacts.empty());
    // It met the ground at about sqrt(2 g h) = 6.3 m/s.
    EXPECT_NEAR(onCrate->last.relativeVelocity.y, 6.3f, 0.4f);
    EXPECT_EQ(onGround->last.rigidbody, crate);
    EXPECT_NEAR(onGround->last.normal.y, -1.0f, 0.01f);
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.02f);
}

}  // namespace
}  // namespace physics_test
