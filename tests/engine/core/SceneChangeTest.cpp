// What a scene change does with objects made while the old scene is torn down, and
// with a scene file that cannot be loaded.
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Makes an object when destroyed, as a lookup that creates a missing single instance does.
class MakesOneOnDestroy : public engine::Component {
public:
    void OnDestroy() override { engine::Engine::Get().CreateObject("MadeOnDestroy"); }
};

TEST(SceneChange, ObjectsMadeDuringTheTearDownGoWithTheOldScene) {
    testing_support::ScratchAssets assets;
    assets.Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    assets.Write("scenes/b.json", R"({"objects": [{"name": "B"}]})");
    engine::Engine e;
    e.SetBuildList({"a", "b"});
    e.LoadSceneNow("a");
    e.CreateObject("Maker")->AddComponent<MakesOneOnDestroy>();
    ASSERT_TRUE(e.LoadScene("b"));
    e.Frame(0.01);
    EXPECT_EQ(e.Find("MadeOnDestroy"), nullptr);
    // The next change must not trip over an object of the scene let go of.
    ASSERT_TRUE(e.LoadScene("a"));
    e.Frame(0.01);
    EXPECT_NE(e.Find("A"), nullptr);
}

TEST(SceneChange, ASceneThatCannotBeLoadedIsLoggedAndTheRunningSceneStays) {
    std::string deep = R"({"objects": [{"name": "Deep", "children": [)";
    for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    deep += "]}]}";
    const struct {
        const char* name;
        std::string json;
        const char* logged;
    } cases[] = {
        {"a name that is a number", R"({"objects": [{"name": 5}]})", "object 'objects[0]', field 'name'"},
        {"a template that contains itself", R"({"objects": [{"name": "Box", "template": "templates/Box"}]})",
         "templates/Box contains itself"},
        {"objects nested 20,000 deep", deep, "nested deeper than"},
        {"objects that are not a list", R"({"objects": 5})", "\"objects\" must be an array"},
        {"no JSON at all", "not json", "scenes/bad.json: cannot be read"},
        {"a number past what JSON holds", R"({"objects": [{"name": "Big", "layer": 1e400}]})", "number overflow"},
    };
    testing_support::ScratchAssets assets;
    assets.Write("scenes/a.json", R"({"objects": [{"name": "A"}]})");
    assets.Write("templates/Box.json", R"({"name": "Box", "children": [{"template": "templates/Box"}]})");
    testing_support::QuietLog log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write("scenes/bad.json", c.json);
        engine::Engine e;
        e.SetBuildList({"a", "bad"});
        e.LoadSceneNow("a");
        const int objects = e.ObjectCount();
        ASSERT_TRUE(e.LoadScene("bad"));
        engine::Log::SetEchoToStderr(true);
        testing::internal::CaptureStderr();
        e.Frame(0.01);
        const std::string said = testing::internal::GetCapturedStderr();
        engine::Log::SetEchoToStderr(false);
        EXPECT_EQ(e.ActiveSceneName(), "a");
        EXPECT_NE(e.Find("A"), nullptr);
        EXPECT_EQ(e.ObjectCount(), objects);
        EXPECT_NE(said.find("scenes/bad.json"), std::string::npos) << said.substr(0, 300);
        EXPECT_NE(said.find(c.logged), std::string::npos) << said.substr(0, 300);
        e.Frame(0.01);  // and the game goes on
        EXPECT_EQ(e.ActiveSceneName(), "a");
    }
}

}  // namespace
