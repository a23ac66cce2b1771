// Scene files, templates, references, scene changes and finding.
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

using engine::Engine;
using testing_support::Recorder;
using testing_support::RunFrames;

namespace {

// Loads scene and template files into live objects and checks what comes out: poses, fields,
// references, errors and object counts. The fixture writes a common set of JSON files before each
// of its tests, which then load them by name or path through an engine of their own. Two helpers
// build JSON nested too deep to write by hand, for the cases where a load must be refused. The
// last two tests need no files: they build objects in code to check messages and finding.
const char* kScene = R"({
  "objects": [
    {"name": "Player", "tag": "Player", "layer": "Walkers", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"class": "TestRecorder", "label": "p", "number": 7, "speed": 2.5, "list": [1, 2, 3],
                     "other": "@World/Lamp", "otherTransform": "@World", "peer": "@World/Lamp"}],
     "children": [{"name": "Camera", "position": [0, 1.8, 0]}]},
    {"name": "World", "active": true,
     "children": [{"name": "Lamp", "tag": "Light", "components": [{"class": "TestRecorder", "label": "lamp"}]},
                  {"name": "Crate", "template": "templates/Crate", "position": [5, 0, 0]}]}
  ]
})";

// Holds the same reference in two forms: "@Lid" is looked up below the root of the copy, while
// "@Crate/Lid" starts with the root's own name. Both must end at the Lid of the same copy.
const char* kCrate = R"({"name": "Crate", "tag": "Loot",
  "components": [{"class": "TestRecorder", "label": "crate", "other": "@Lid", "otherTransform": "@Crate/Lid"}],
  "children": [{"name": "Lid", "position": [0, 1, 0]}]})";

class SceneFileTest : public ::testing::Test {
protected:
    // Declared first, so it is built before SetUp replaces the layer names and destroyed after the
    // log and the assets.
    testing_support::KeepLayerNames keepLayers;
    testing_support::ScratchAssets assets;
    testing_support::QuietLog log;
    // The layer file must be written before LoadLayerNames reads it, and the names must be known
    // before a test loads main, whose Player asks for its layer by the name Walkers.
    void SetUp() override {
        assets.Write("settings/layers.json", R"({"Walkers": 6})");
        engine::LoadLayerNames("settings/layers.json");
        assets.Write("scenes/main.json", kScene);
        assets.Write("scenes/other.json", R"({"objects": [{"name": "Other"}]})");
        assets.Write("templates/Crate.json", kCrate);
        // Templates that contain themselves, directly and through another.
        assets.Write("templates/Self.json", R"({"name": "Self", "children": [{"template": "templates/Self"}]})");
        assets.Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "templates/Pong"}]})");
        // Pong takes Ping as its own base, not as a child, so the round Ping -> Pong -> Ping
        // passes through both ways of using a template.
        assets.Write("templates/Pong.json", R"({"template": "templates/Ping", "name": "Pong"})");
        // A chain of templates, each holding the next: deeper than any scene may nest.
        for (int i = 0; i < kChain; ++i) {
            // For i = 0 this writes Chain0 with one child made from templates/Chain1, and the last
            // round writes Chain99 pointing at Chain100.
            assets.Write("templates/Chain" + std::to_string(i) + ".json",
                         R"({"name": "Link", "children": [{"template": "templates/Chain)" + std::to_string(i + 1) +
                             R"("}]})");
        }
        // The chain ends here, so no template in it contains itself, and a refusal of Chain0 can
        // come from its depth alone.
        assets.Write("templates/Chain" + std::to_string(kChain) + ".json", R"({"name": "End"})");
    }
    // Must stay above the engine's nesting limit, or the Chain0 cases would load and their tests
    // fail.
    static constexpr int kChain = 100;
};

// Objects nested `depth` deep below one named A.
std::string Nested(int depth) {
    // Leaves the children list of A open. With depth 2 the loops add two opened "c" objects and
    // then two "]}" to close them, so the innermost has an empty list, and the return closes A and
    // the outer list.
    std::string s = R"({"objects": [{"name": "A", "children": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "c", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}]}";
}

// An inline template on A holding lists nested `depth` deep.
std::string DeepInlineTemplate(int depth) {
    // The brackets stand as the value of "tag", so depth 2 gives "tag": [[]]. The nesting is in
    // plain JSON values and not in child objects, which makes this a different case from Nested.
    return R"({"objects": [{"name": "A", "template": {"name": "T", "tag": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}}]}";
}

// Loads main and compares the result with kScene value by value. The references in Player point at
// World and Lamp, which come later in the file, so they can be resolved only once those objects
// exist.
TEST_F(SceneFileTest, LoadsObjectsFieldsAndReferences) {
    Engine e;
    e.SetBuildList({"main", "other"});
    e.LoadSceneNow("main");
    engine::SceneObject* player = e.Find("Player");
    ASSERT_NE(player, nullptr);
    // The scene says "Walkers"; 6 is the number SetUp's layer file gives to that name.
    EXPECT_EQ(player->layer, 6);
    EXPECT_EQ(player->tag, "Player");
    EXPECT_NEAR(player->GetTransform().Euler().y, 90.0f, 1e-3f);
    // Camera stands 1.8 above a parent at height 2, so its world height is 3.8. The parent's yaw
    // does not change heights.
    EXPECT_NEAR(player->GetTransform().Find("Camera")->Position().y, 3.8f, 1e-5f);
    auto* r = player->GetComponent<Recorder>();
    EXPECT_EQ(r->number, 7);
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    EXPECT_EQ(r->list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r->other.Get(), e.Find("Lamp"));
    EXPECT_EQ(r->otherTransform.Get(), &e.Find("World")->GetTransform());
    // The same path "@World/Lamp" gives an object for "other" but a component for "peer": the type
    // of the field decides what is looked up.
    EXPECT_EQ(r->peer->label, "lamp");
    // The template copy keeps its own internal reference.
    engine::SceneObject* crate = e.Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->GetTransform().Position().x, 5.0f, 1e-5f);
    EXPECT_EQ(crate->GetComponent<Recorder>()->other.Get(), &crate->GetTransform().Find("Lid")->GetSceneObject());
    // The scene entry for Crate sets no tag, so "Loot" must have come from the template, while the
    // position checked above comes from the entry.
    EXPECT_EQ(e.FindAllWithTag("Loot").size(), 1u);
    EXPECT_EQ(log.Errors(), 0);
}

// Every case must throw a LoadError whose text holds the file, the object at fault and the reason,
// and must leave the engine without objects. An object without a usable name is shown by its
// place, such as 'objects[0]' or 'A/children[0]'.
TEST_F(SceneFileTest, RefusesBadFilesNamingTheFileAndObjectAndLoadsNothing) {
    struct Case {
        std::string json;
        const char* mustSay;
        const char* object = "'A'";  // how the message names the object at fault
    } cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"class": "NoSuchClass"}]}]})", "unknown component class 'NoSuchClass'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "nope": 1}]}]})", "unknown field 'nope'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "other": "@Ghost"}]}]})", "no object 'Ghost'"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "peer": "@B"}]}, {"name": "B"}]})", "has no component"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "number": "seven"}]}]})", "expected a number"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown key 'colour'"},
        {R"({"objects": [{"name": "A", "template": "templates/Missing"}]})", "no template"},
        // Wrongly typed values, wherever they stand.
        {R"({"objects": [{"name": "A", "children": [{"name": 5}]}]})", "expected a text", "'A/children[0]'"},
        {R"({"objects": [{"name": ["A"]}]})", "expected a text", "'objects[0]'"},
        {R"({"objects": [{"name": "A", "tag": 5}]})", "expected a text"},
        {R"({"objects": [{"name": "A", "layer": true}]})", "expected a number"},
        {R"({"objects": [{"name": "A", "layer": 1e300}]})", "out of range"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "expected true or false"},
        {R"({"objects": [{"name": "A", "position": [1, "2", 3]}]})", "expected numbers"},
        {R"({"objects": [{"name": "A", "template": 5}]})", "expected a template path"},
        {R"({"objects": [{"name": "A", "children": {}}]})", "must be an array"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "number": 1e10}]}]})", "out of range"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "number": -1e300}]}]})", "out of range"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "list": [1, "x"]}]}]})", "expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"class": "TestRecorder", "enabled": "on"}]}]})", "expected true or false"},
        // Templates that contain themselves; the message shows the round.
        {R"({"objects": [{"name": "A", "template": "templates/Self"}]})",
         "templates/Self contains itself (templates/Self -> templates/Self)"},
        {R"({"objects": [{"name": "A", "template": "templates/Ping"}]})",
         "templates/Ping contains itself (templates/Ping -> templates/Pong -> templates/Ping)"},
        // Nesting deeper than the limit, in one file and across templates.
        {Nested(20000), "nested deeper than", "'A/c/c/c"},
        {R"({"objects": [{"name": "A", "template": "templates/Chain0"}]})", "nested deeper than"},
        {DeepInlineTemplate(200000), "the template is nested deeper than"},
    };
    // A new engine for each case keeps the count of objects at the end of the round free of what
    // an earlier case did. The same file is overwritten each time.
    for (const auto& c : cases) {
        Engine e;
        assets.Write("scenes/bad.json", c.json);
        try {
            e.LoadSceneNow("bad");
            // Reached only when the load did not throw. The JSON is cut because the deep cases run
            // to hundreds of thousands of characters.
            ADD_FAILURE() << "loaded: " << c.json.substr(0, 100);
        } catch (const engine::LoadError& err) {
            const std::string what = err.what();
            EXPECT_NE(what.find("scenes/bad.json"), std::string::npos) << what.substr(0, 300);
            // A plain substring search, which is why the deep case can give "'A/c/c/c" without a
            // closing quote: it matches the start of a very long path.
            EXPECT_NE(what.find(c.object), std::string::npos) << what.substr(0, 300);
            EXPECT_NE(what.find(c.mustSay), std::string::npos) << what.substr(0, 300);
        }
        // Checked after the throw: a file may fail at its last component, and the objects read
        // before that must be gone too.
        EXPECT_EQ(e.ObjectCount(), 0) << c.json.substr(0, 100);
    }
}

// LoadScene only asks for a change; the swap comes when the frame ends. Until then the old objects
// can still be found, and an object marked with KeepAcrossScenes comes through as the same object.
TEST_F(SceneFileTest, SceneChangesReplaceTheLoadedSceneAtTheEndOfTheFrame) {
    Engine e;
    e.SetBuildList({"main", "other"});
    e.LoadSceneNow("main");
    engine::SceneObject* keeper = e.CreateObject("Keeper");
    e.KeepAcrossScenes(keeper);
    EXPECT_FALSE(e.GetSceneByName("nowhere").IsValid());
    EXPECT_FALSE(e.LoadScene("nowhere"));
    // Looking up the unknown name and asking to load it give one error together, not two.
    EXPECT_EQ(log.Errors(), 1);
    // The number is a place in the build list, counted from zero, so 1 means "other".
    EXPECT_TRUE(e.LoadScene(1));
    EXPECT_NE(e.Find("Player"), nullptr);  // not before the frame ends
    e.Frame(0.01);
    EXPECT_EQ(e.Find("Player"), nullptr);
    EXPECT_NE(e.Find("Other"), nullptr);
    EXPECT_EQ(e.Find("Keeper"), keeper);
    EXPECT_EQ(e.ActiveSceneName(), "other");
}

// A scene made in code is not in the build list, yet it can be looked up and loaded by name once
// it has been created and holds an object.
TEST_F(SceneFileTest, ARunTimeSceneBecomesValidAndItsObjectsStart) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    e.SetBuildList({"main"});
    e.LoadSceneNow("main");
    EXPECT_FALSE(e.GetSceneByName("loader").IsValid());
    engine::Scene* s = e.CreateScene("loader");
    engine::SceneObject* o = e.CreateObject("SceneLoader");
    auto* r = o->AddComponent<Recorder>();
    r->journal = &j;
    // Takes the object out of main, which the change below lets go of together with Player.
    e.MoveToScene(o, s);
    EXPECT_TRUE(e.GetSceneByName("loader").IsValid());
    EXPECT_TRUE(e.LoadScene("loader"));
    e.Frame(0.01);
    EXPECT_EQ(e.Find("Player"), nullptr);
    // The same pointer as before: loading a scene that already lives in memory keeps its objects
    // and does not build them anew.
    EXPECT_EQ(e.Find("SceneLoader"), o);
    EXPECT_EQ(e.ActiveSceneName(), "loader");
    e.Frame(0.01);
    // Searches the whole journal, as the test asks that the first event came at some point and not
    // in which frame.
    EXPECT_NE(std::find(j.begin(), j.end(), "r.first"), j.end());
}

// Makes two copies of one template, one with a pose and a parent and one with neither, and checks
// that the references inside each copy lead to its own Lid.
TEST_F(SceneFileTest, TemplatesCopyAtAPoseUnderAParent) {
    Engine e;
    engine::Template t = engine::Template::Load("templates/Crate");
    ASSERT_TRUE(t);
    engine::SceneObject* parent = e.CreateObject("Shelf");
    parent->GetTransform().SetPosition({0, 10, 0});
    engine::SceneObject* a = e.Instantiate(t, {1, 2, 3}, engine::QuatFromEuler({0, 180, 0}), &parent->GetTransform());
    engine::SceneObject* b = e.Instantiate(t);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTransform().Parent(), &parent->GetTransform());
    // The pose given to Instantiate is in world space: the parent is at height 10, and a local
    // reading would have put the copy at 12.
    EXPECT_NEAR(a->GetTransform().Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(a->GetTransform().Euler().y, 180.0f, 1e-3f);
    EXPECT_EQ(a->GetComponent<Recorder>()->other.Get(), &a->GetTransform().Find("Lid")->GetSceneObject());
    EXPECT_EQ(a->GetComponent<Recorder>()->otherTransform.Get(), a->GetTransform().Find("Lid"));  // by root name
    // Had the references been resolved once for the template and then copied, both copies would
    // share one Lid and this or the check above would fail.
    EXPECT_EQ(b->GetComponent<Recorder>()->other.Get(), &b->GetTransform().Find("Lid")->GetSceneObject());
    EXPECT_FALSE(engine::Template::Load("templates/Nope"));
    EXPECT_EQ(log.Errors(), 1);
}

// Load accepts these templates, since the round or the depth shows itself only when the nested
// templates are followed. Instantiate must then throw and leave no half-built objects behind.
TEST_F(SceneFileTest, ACopyOfATemplateThatContainsItselfIsRefusedAndMakesNothing) {
    Engine e;
    for (const char* path : {"templates/Self", "templates/Pong", "templates/Chain0"}) {
        engine::Template t = engine::Template::Load(path);
        ASSERT_TRUE(t) << path;
        EXPECT_THROW(e.Instantiate(t), engine::LoadError) << path;
        EXPECT_EQ(e.ObjectCount(), 0) << path;
    }
}

// A message is matched by name to a method the component has registered, with its argument passed
// along. A name that nobody registered does nothing and logs nothing.
TEST(Messages, CallRegisteredMethodsWithArgumentsAndStaySilentOtherwise) {
    testing_support::QuietLog log;
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    engine::SceneObject* o = e.CreateObject();
    auto* a = o->AddComponent<Recorder>();
    a->journal = &j;
    o->SendMessage("Ping");
    o->SendMessage("SetNumber", 4);
    o->SendMessage("SetSpeed", 1.5f);
    // The text is wrapped in a std::string so that the argument has that type and not const char*.
    o->SendMessage("SetText", std::string("hi"));
    o->SendMessage("NobodyAnswers", glm::vec3(1, 2, 3));
    // Compares the whole journal, so it also shows that the unanswered message left no entry.
    // SetSpeed and SetText write none either and are checked through their fields.
    EXPECT_EQ(j, (std::vector<std::string>{"r.ping", "r.number4"}));
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(a->text, "hi");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error) + engine::Log::Count(engine::LogLevel::Warning), 0);
}

// Searches skip inactive objects unless told otherwise by the true argument. The inner recorder is
// added before the outer one, so finding the outer first cannot be a matter of order.
TEST(Finding, ByNameTagAndClassIncludingInactiveChildren) {
    Engine e;
    engine::SceneObject* root = e.CreateObject("Root");
    engine::SceneObject* hidden = e.CreateObject("Hidden");
    hidden->GetTransform().SetParent(&root->GetTransform());
    auto* inner = hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    auto* outer = root->AddComponent<Recorder>();
    hidden->tag = "Animal";
    EXPECT_EQ(e.FindFirst<Recorder>(), outer);
    EXPECT_EQ(e.FindAll<Recorder>().size(), 1u);
    EXPECT_EQ(e.FindAll<Recorder>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    // The object's own component comes before those of its children, which puts the inner one
    // last.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).back(), inner);
    // The search upwards begins at the object itself, so it stops at inner, even though that
    // object is inactive, and does not go on to root.
    EXPECT_EQ(hidden->GetComponentInParent<Recorder>(), inner);
    EXPECT_TRUE(e.FindAllWithTag("Animal").empty());
    hidden->SetActive(true);
    EXPECT_EQ(e.FindWithTag("Animal"), hidden);
}

}  // namespace
