// The map pieces and their keys, the marker, the portal, the distance activator,
// the value tweens and the sliding doors.
#include "core/GameController.h"
#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Prefs.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "survival/PlayerData.h"
#include "support/TestComponents.h"
#include "world/Door.h"
#include "world/MapaPosition.h"
#include "world/OTween.h"
#include "world/PartOfMap.h"
#include "world/agOptimizer.h"
#include "world/countobject.h"
#include "world/portal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <optional>
#include <vector>

namespace {

using testing_support::RunFrames;
using world::OTween;
using Ease = world::OTween::EaseType;

// What a tween tells its target.
class TweenListener : public engine::Component {
public:
    std::vector<float> updates;
    glm::vec3 lastVector{0.0f};
    int starts = 0, ends = 0;
    void Started() { ++starts; }
    void Updated(float v) { updates.push_back(v); }
    void UpdatedVector(glm::vec3 v) { lastVector = v; }
    void Ended() { ++ends; }
};
ENGINE_COMPONENT(TweenListener, "TweenListener") {
    c.Method("Started", &TweenListener::Started);
    c.Method("Updated", &TweenListener::Updated);
    c.Method("UpdatedVector", &TweenListener::UpdatedVector);
    c.Method("Ended", &TweenListener::Ended);
}

class MapAndDoorsTest : public ::testing::Test {
protected:
    MapAndDoorsTest() { engine::Prefs::OpenInMemory(); }
    testing_support::QuietLog quiet;
    engine::Engine engine;
};

// Walked into by the player, a piece stores its key, shows its part of the map, hides its
// cover and goes; a second piece of the same number only stores the same key again. Anything
// else walking in leaves it be. On the next load of the scene the controller hides the cover.
TEST_F(MapAndDoorsTest, CollectingPieceThreeStoresItsKeyAndItsCoverStaysHiddenAfterAReload) {
    testing_support::ScratchAssets assets;
    const nlohmann::json covers = {"@Cover1", "@Cover2", "@Cover3"};
    auto piece = [](const char* name) {
        return nlohmann::json{{"name", name},
                              {"components", {{{"class", "PartOfMap"}, {"iPart", 3}, {"mapa", "@Shown3"}, {"partmapa", "@Cover3"}}}}};
    };
    nlohmann::json others = {piece("Piece"), piece("SecondCopy"), {{"name", "Shown3"}, {"active", false}},
                             {{"name", "Stranger"}, {"components", {{{"class", "SphereCollider"}}}}}};
    for (const char* c : {"Cover1", "Cover2", "Cover3"}) others.push_back({{"name", c}});
    assets.Write("scenes/game.json", testing_support::GameSceneJson({{{"class", "GameController"}, {"PMapa", covers}}},
                                                                    {{"tag", "Player"}, {"components", {{{"class", "SphereCollider"}}}}}, others));
    testing_support::MarkTutorialSeen();
    engine.LoadSceneNow("game");
    engine.Frame(1.0 / 60.0);
    auto find = [&](const char* name) { return engine.Find(name); };
    ASSERT_NE(find("Stranger"), nullptr) << "the scene loads";
    ASSERT_NE(services::Get<services::PlayerBody>(), nullptr);
    auto* stranger = find("Stranger")->GetComponent<engine::Collider>();
    auto* body = services::Get<services::PlayerBody>()->GetComponent<engine::Collider>();
    ASSERT_NE(stranger, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(find("Piece"), nullptr);
    ASSERT_NE(find("Piece")->GetComponent<world::PartOfMap>(), nullptr);
    // Switched off, they are out of the name search: hold them by the piece's own fields.
    const engine::Ref<engine::SceneObject> cover = find("Piece")->GetComponent<world::PartOfMap>()->partmapa;
    const engine::Ref<engine::SceneObject> shown = find("Piece")->GetComponent<world::PartOfMap>()->mapa;
    ASSERT_TRUE(cover && shown);
    find("Piece")->GetComponent<world::PartOfMap>()->OnTriggerEnter(*stranger);
    engine.Frame(1.0 / 60.0);
    ASSERT_NE(find("Piece"), nullptr);
    EXPECT_FALSE(engine::Prefs::HasKey("Mapa3"));

    find("Piece")->GetComponent<world::PartOfMap>()->OnTriggerEnter(*body);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::Prefs::GetInt("Mapa3"), 1);
    EXPECT_EQ(find("Piece"), nullptr);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_TRUE(shown->ActiveSelf());
    ASSERT_NE(find("SecondCopy"), nullptr);
    find("SecondCopy")->GetComponent<world::PartOfMap>()->OnTriggerEnter(*body);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(engine::Prefs::GetInt("Mapa3"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Mapa1") || engine::Prefs::HasKey("Mapa2"));

    engine.LoadSceneNow("game");
    engine.Frame(1.0 / 60.0);
    const core::GameController* gc = core::GameController::Instance();
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->PMapa.size(), 3u);
    for (const auto& cover : gc->PMapa) ASSERT_TRUE(cover);
    EXPECT_TRUE(gc->PMapa[0]->ActiveSelf());
    EXPECT_TRUE(gc->PMapa[1]->ActiveSelf());
    EXPECT_FALSE(gc->PMapa[2]->ActiveSelf());
}

TEST(MapMarker, FollowsThePlayerByItsFormulaAndPointsWhereThePlayerFaces) {
    engine::Prefs::OpenInMemory();
    engine::Engine engine;
    testing_support::GameRig rig(engine);
    engine::SceneObject* markerObject = engine.CreateObject("Marker");
    auto* marker = markerObject->AddComponent<world::MapaPosition>();
    rig.Start();
    marker->OnCreate();  // made before the body was wired
    struct Case {
        glm::vec3 at;
        float yaw;
        glm::vec2 onMap;
        float turn;  // degrees about the map's normal
    };
    // The defaults: the map's x follows the world's z (kx < 0), its y the world's x.
    const Case cases[] = {
        {{10, 3, 20}, 0, {-88 + 20 * -0.54473686f, 10 * 0.54210526f + 43.5f}, 90},  // (-98.89, 48.92)
        {{0, 0, 0}, 90, {-88, 43.5f}, 0},                                          // east (+x) is up on the map
        {{-100, 7, 50}, 180, {-88 + 50 * -0.54473686f, -100 * 0.54210526f + 43.5f}, 270},
    };
    for (const Case& c : cases) {
        rig.Body().GetTransform().SetPosition(c.at);
        rig.Body().GetTransform().SetEuler({0, c.yaw, 0});
        engine.Frame(1.0 / 60.0);
        const engine::Transform& t = markerObject->GetTransform();
        EXPECT_NEAR(t.localPosition.x, c.onMap.x, 1e-4f) << c.at.x << "," << c.at.z;
        EXPECT_NEAR(t.localPosition.y, c.onMap.y, 1e-4f);
        EXPECT_EQ(t.localPosition.z, 0.0f);
        EXPECT_NEAR(std::fmod(t.LocalEuler().z + 360.0f, 360.0f), c.turn, 0.05f) << "yaw " << c.yaw;
        const glm::vec2 back = marker->WorldAt(c.onMap);
        EXPECT_NEAR(back.x, c.at.x, 1e-3f);
        EXPECT_NEAR(back.y, c.at.z, 1e-3f);
    }
    EXPECT_NEAR(marker->OnMap({10, 0, 20}).x, -98.89f, 0.005f);
    EXPECT_NEAR(marker->OnMap({10, 0, 20}).y, 48.92f, 0.005f);
}

// Each use flips the island's number and saves the game, so two uses leave it where it
// was; the one step in of the body and of its reach together is one use.
TEST_F(MapAndDoorsTest, ThePortalKeepsTheIslandNumberOverTwoUsesAndSavesEachTime) {
    for (const std::optional<int> first : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}}) {
        testing_support::GameRig rig(engine);  // on a fresh store
        if (first) engine::Prefs::SetInt("NuberOfIsland", *first);
        rig.AddGameController();
        rig.Add<survival::PlayerData>();  // the vitals a save writes
        rig.Start();
        engine.Frame(1.0 / 60.0);  // the saved game is loaded: saves are made from here on
        rig.Body().tag = "Player";
        auto* reach = rig.Body().AddComponent<engine::SphereCollider>();
        std::vector<int> seen;
        for (int use = 0; use < 2; ++use) {
            engine::SceneObject* gate = engine.CreateObject("Portal");
            auto* p = gate->AddComponent<world::portal>();
            engine::Prefs::DeleteKey("PPX");
            p->OnTriggerEnter(*reach);
            p->OnTriggerEnter(*reach);  // the body's own capsule, in the same step
            EXPECT_EQ(p->Uses(), 1);
            EXPECT_TRUE(engine::Prefs::HasKey("PPX")) << "the game is saved by the use itself";
            seen.push_back(engine::Prefs::GetInt("NuberOfIsland", -1));
        }
        const int was = first.value_or(0);
        EXPECT_EQ(seen, (std::vector<int>{was == 0 ? 1 : 0, was})) << "first " << was;
        engine.DestroyImmediate(&rig.Body());
        engine.DestroyImmediate(&rig.Controller());
    }
}

// Round the list `steps` a frame: more steps than objects look at some twice in a frame;
// none tagged, it does nothing; a gone object is skipped; one switched off comes back on near.
TEST_F(MapAndDoorsTest, TheDistanceActivatorSwitchesByHorizontalDistanceWithMoreStepsThanObjects) {
    struct Thing {
        const char* name;
        glm::vec3 at;
        bool near;
    };
    const Thing things[] = {{"Near", {30, 500, 40}, true}, {"Edge", {100, 0, 0}, false}, {"Far", {0, 0, -250}, false}};
    std::map<std::string, engine::SceneObject*> made;  // switched off, they are out of the name search
    for (const Thing& t : things) {
        engine::SceneObject* o = made[t.name] = engine.CreateObject(t.name);
        o->tag = "Far";
        o->GetTransform().SetPosition(t.at);
    }
    engine::SceneObject* gone = engine.CreateObject("Gone");
    gone->tag = "Far";
    auto* activator = engine.CreateObject("Activator")->AddComponent<world::agOptimizer>();
    activator->tag = "Far";
    activator->dist = 100.0f * 100.0f;  // within 100 m, not on it
    activator->steps = 7;
    auto* idle = engine.CreateObject("Idle")->AddComponent<world::agOptimizer>();
    idle->tag = "NothingHasIt";
    engine.Frame(1.0 / 60.0);  // the lists are made
    engine.DestroyImmediate(gone);
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(activator->Objects().size(), 4u);
    for (const Thing& t : things) EXPECT_EQ(made[t.name]->ActiveSelf(), t.near) << t.name;
    EXPECT_EQ(activator->Switched(), 2);
    EXPECT_TRUE(idle->Objects().empty());

    activator->GetTransform().SetPosition({0, 0, -200});
    engine.Frame(1.0 / 60.0);
    EXPECT_FALSE(made["Near"]->ActiveSelf());
    EXPECT_TRUE(made["Far"]->ActiveSelf());
}

// Every curve starts at its start and ends exactly at its end; BounceOut's last arc ends at
// 1 exactly, and the elastic curves at their end points.
TEST(TweenCurves, StartAtTheStartAndEndExactlyAtTheEnd) {
    const Ease all[] = {Ease::Linear,    Ease::CubicIn,   Ease::CubicOut,  Ease::BounceIn,
                        Ease::BounceOut, Ease::ElasticIn, Ease::ElasticOut};
    for (const Ease e : all) {
        EXPECT_EQ(OTween::Ease(e, 0.0f, 3.0f, 4.0f, 2.0f), 3.0f) << static_cast<int>(e);
        EXPECT_EQ(OTween::Ease(e, 2.0f, 3.0f, 4.0f, 2.0f), 7.0f) << static_cast<int>(e);
        EXPECT_EQ(OTween::Ease(e, 5.0f, 3.0f, 4.0f, 0.0f), 7.0f) << "no length: at the end at once";
    }
    struct Mid {
        Ease e;
        float t, expected;
    };
    // From 0 by 1 over 1 s.
    const Mid mids[] = {{Ease::Linear, 0.25f, 0.25f},  {Ease::CubicIn, 0.5f, 0.125f}, {Ease::CubicOut, 0.5f, 0.875f},
                        {Ease::BounceOut, 0.2f, 7.5625f * 0.04f}, {Ease::BounceIn, 0.8f, 1.0f - 7.5625f * 0.04f},
                        {Ease::ElasticOut, 0.15f, 1.0f + std::exp2(-1.5f)},  // the first crest past the end
                        {Ease::ElasticIn, 0.85f, -std::exp2(-1.5f)}};          // the last trough below the start
    for (const Mid& m : mids) EXPECT_NEAR(OTween::Ease(m.e, m.t, 0.0f, 1.0f, 1.0f), m.expected, 1e-5f) << static_cast<int>(m.e);
    const float rawBounceEnd = 7.5625f * (1.0f - 2.625f / 2.75f) * (1.0f - 2.625f / 2.75f) + 0.984375f;
    EXPECT_NEAR(rawBounceEnd, 1.0f, 1e-6f);
}

// A tween runs in real time: paused, a linear one from 0 to 10 over 2 s reports 5 after
// one second; it ends on exactly 10 with its end message, and the component goes.
TEST_F(MapAndDoorsTest, ALinearTweenReportsFiveAfterOneSecondOfRealTimeAlsoWhilePaused) {
    for (const float scale : {1.0f, 0.0f}) {
        engine::Time::SetScale(scale);
        engine::SceneObject* o = engine.CreateObject("Tweened");
        auto* listener = o->AddComponent<TweenListener>();
        engine.Frame(1.0 / 60.0);
        const std::string id = OTween::ValueTo(*o, Ease::Linear, 0.0f, 10.0f, 2.0f, 0.0f, "Started", "Updated", "Ended");
        EXPECT_FALSE(id.empty());
        EXPECT_EQ(listener->starts, 1);
        RunFrames(engine, 4, 0.25);
        ASSERT_FALSE(listener->updates.empty());
        EXPECT_FLOAT_EQ(listener->updates.back(), 5.0f) << "time scale " << scale;
        RunFrames(engine, 5, 0.25);
        EXPECT_EQ(listener->updates.back(), 10.0f);
        EXPECT_EQ(listener->ends, 1);
        EXPECT_EQ(o->GetComponent<OTween>(), nullptr);
        EXPECT_TRUE(OTween::Running().empty());
        // Vectors animate each component; a start and an end of two kinds start nothing.
        OTween::ValueTo(*o, Ease::Linear, glm::vec3(0, 2, 4), glm::vec3(4, 2, 0), 1.0f, 0.0f, "", "UpdatedVector", "Ended");
        RunFrames(engine, 2, 0.25);
        EXPECT_EQ(listener->lastVector, glm::vec3(2, 2, 2));
        EXPECT_TRUE(OTween::ValueTo(*o, Ease::Linear, 0.0f, glm::vec2(1, 1), 1.0f, 0.0f, "", "", "").empty());
        engine.DestroyImmediate(o);
    }
    engine::Time::SetScale(1.0f);
}

// A door slides translateValue against its own right, waits, and comes back to where it
// stood; opened again while closing, it turns back from where it is.
TEST_F(MapAndDoorsTest, ADoorSlidesTwoUnitsAgainstItsRightWaitsAndReturnsToItsStart) {
    for (const float yaw : {0.0f, 90.0f}) {
        engine::SceneObject* o = engine.CreateObject("Door");
        o->GetTransform().SetPosition({5, 1, 7});
        o->GetTransform().SetEuler({0, yaw, 0});
        auto* door = o->AddComponent<world::Door>();
        door->translateValue = 2.0f;
        door->easeTime = 1.0f;
        door->waitTime = 2.0f;
        door->ease = Ease::CubicOut;
        engine.Frame(0.1);
        const glm::vec3 start = o->GetTransform().localPosition;
        const glm::vec3 right = o->GetTransform().Right();
        door->OpenDoor();
        door->OpenDoor();  // a second call while it opens changes nothing
        RunFrames(engine, 11, 0.1);
        EXPECT_EQ(door->GetState(), world::Door::State::Open);
        EXPECT_NEAR(glm::distance(o->GetTransform().localPosition, start - right * 2.0f), 0.0f, 1e-4f) << yaw;
        RunFrames(engine, 15, 0.1);  // waiting
        EXPECT_EQ(door->GetState(), world::Door::State::Open);
        RunFrames(engine, 20, 0.1);
        EXPECT_EQ(door->GetState(), world::Door::State::Closed);
        EXPECT_NEAR(glm::distance(o->GetTransform().localPosition, start), 0.0f, 1e-4f) << yaw;

        door->OpenDoor();
        RunFrames(engine, 11 + 21 + 3, 0.1);  // open, waited, part closed
        ASSERT_EQ(door->GetState(), world::Door::State::Closing);
        door->OpenDoor();
        RunFrames(engine, 12, 0.1);
        EXPECT_EQ(door->GetState(), world::Door::State::Open);
        EXPECT_NEAR(glm::distance(o->GetTransform().localPosition, start - right * 2.0f), 0.0f, 1e-4f);
        EXPECT_EQ(door->Openings(), 3);
        EXPECT_EQ(o->GetComponents<OTween>().size(), 0u) << "one slide at a time, and each one ends";
        engine.DestroyImmediate(o);
    }
}

// The authoring helper thins every fourth copy of a name (the 2nd, 6th, ...) and gives
// colliders to copies of that name.
TEST_F(MapAndDoorsTest, TheAuthoringHelperThinsOutAndAddsColliders) {
    engine::SceneObject* root = engine.CreateObject("Posts");
    for (int i = 0; i < 9; ++i) engine.CreateObject(i == 4 ? "Rock" : "Post")->GetTransform().SetParent(&root->GetTransform());
    auto* helper = root->AddComponent<world::countobject>();
    helper->Name2destroy = "Post";
    helper->oneshot = true;
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(helper->count, 10);  // itself and nine
    EXPECT_FALSE(helper->oneshot);
    // Positions 1, 5 and 9 of ten: the first and the last post go, the rock at 5 stays.
    EXPECT_EQ(root->GetTransform().ChildCount(), 7);
    helper->boxadd = true;
    helper->boxsize = {1, 2, 1};
    helper->height = {0, 1, 0};
    helper->IsTrigger = true;
    engine.Frame(1.0 / 60.0);
    int boxes = 0;
    for (engine::Transform* child : root->GetTransform().Children()) {
        auto* box = child->GetSceneObject().GetComponent<engine::BoxCollider>();
        if (child->GetSceneObject().name != "Post") {
            EXPECT_EQ(box, nullptr);
            continue;
        }
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(box->size, glm::vec3(1, 2, 1));
        EXPECT_EQ(box->center, glm::vec3(0, 1, 0));
        ++boxes;
    }
    EXPECT_EQ(boxes, 6);
}

}  // namespace
