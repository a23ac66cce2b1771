// What a scene change does with objects made while the old scene is torn down.
#include "support/TestComponents.h"

#include <gtest/gtest.h>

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

}  // namespace
