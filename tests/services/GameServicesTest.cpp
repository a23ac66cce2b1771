// The game's services: wired in the written order, none for what the scene lacks
// or has lost, one set per scene, handed on with the scene.
#include "core/GameController.h"
#include "core/PlayerProgress.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "records/Vitals.h"
#include "services/GameServices.h"
#include "services/ObjectNames.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using services::WiringStep;

namespace {

constexpr int kSteps = static_cast<int>(WiringStep::World) + 1;

// Each run of a probe step: its step, and whether the vitals (provided at their
// own step) were there to use.
struct Probed {
    WiringStep step;
    bool vitals;
};
std::vector<Probed>& Probes() {
    static std::vector<Probed> probes;
    return probes;
}

template <WiringStep Step>
void Probe(services::GameServices& s) {
    Probes().push_back({Step, s.Get<records::Vitals>() != nullptr});
}

// A probe at every step, added the last step first: the wiring keeps the written order, not the adding's.
template <size_t... I>
bool AddProbes(std::index_sequence<I...>) {
    (services::GameServices::AddStep(static_cast<WiringStep>(kSteps - 1 - I), "probe",
                                     &Probe<static_cast<WiringStep>(kSteps - 1 - I)>),
     ...);
    return true;
}
const bool probesAdded = AddProbes(std::make_index_sequence<kSteps>());

void ExpectEveryStepInOrder(const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(Probes().size(), static_cast<size_t>(kSteps));
    for (int i = 0; i < kSteps; ++i) {
        const WiringStep step = static_cast<WiringStep>(i);
        EXPECT_EQ(Probes()[i].step, step) << i;
        // At the vitals' own step either may come first.
        if (step != WiringStep::Vitals) {
            EXPECT_EQ(Probes()[i].vitals, step > WiringStep::Vitals) << i;
        }
    }
}

TEST(GameServices, StepsRunInTheWrittenOrderAndUseWhatEarlierStepsProvided) {
    ASSERT_TRUE(probesAdded);
    engine::Engine e;
    testing_support::GameRig rig(e);
    rig.Add<survival::PlayerData>();
    Probes().clear();
    rig.Start();
    ExpectEveryStepInOrder("at the start");
    // Wired again, every slot starts empty.
    Probes().clear();
    rig.Rewire();
    ExpectEveryStepInOrder("wired again");
}

TEST(GameServices, NoneForWhatTheSceneLacksOrHasLost) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    testing_support::GameRig rig(e);
    auto* vitals = rig.Add<survival::PlayerData>();
    engine::SceneObject& clockObject = rig.AddNamed(services::names::kDayNight);  // the name, but no clock on it
    EXPECT_EQ(services::Get<records::Vitals>(), nullptr) << "none before the wiring";
    rig.Start();
    EXPECT_EQ(services::GameServices::Current(), &rig.Services());
    EXPECT_EQ(services::Get<survival::PlayerData>(), vitals);
    EXPECT_EQ(services::Get<records::Vitals>(), vitals);
    EXPECT_EQ(services::Get<services::PlayerBody>(), &rig.Body());
    EXPECT_EQ(services::Get<records::PlayerStore>(), &rig.Store());
    EXPECT_EQ(services::Named(services::names::kDayNight), &clockObject);

    // What the scene lacks is none, and asking makes nothing.
    EXPECT_EQ(services::Get<core::GameController>(), nullptr);
    EXPECT_EQ(core::GameController::Instance(), nullptr);
    EXPECT_EQ(services::Get<records::DayClock>(), nullptr);
    EXPECT_EQ(services::Get<services::PlayerCamera>(), nullptr);
    EXPECT_EQ(services::Named(services::names::kPlacer), nullptr);
    EXPECT_EQ(services::Named("Journal"), nullptr) << "not a name the wiring looks up";
    EXPECT_TRUE(e.FindAll<core::GameController>(true).empty());

    // What goes is none at once, without wiring again.
    e.DestroyImmediate(vitals);
    EXPECT_EQ(services::Get<survival::PlayerData>(), nullptr);
    EXPECT_EQ(services::Get<records::Vitals>(), nullptr);
    e.Destroy(&clockObject);
    e.Destroy(&rig.Body());
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(services::Named(services::names::kDayNight), nullptr);
    EXPECT_EQ(services::Get<services::PlayerBody>(), nullptr);
    EXPECT_EQ(services::Get<records::PlayerStore>(), nullptr);
    EXPECT_EQ(quiet.Errors(), 0);

    e.Destroy(&rig.Controller());
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(services::GameServices::Current(), nullptr);
}

TEST(GameServices, ASecondOneIsAnErrorAndTheFirstServes) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    testing_support::GameRig rig(e);
    auto* vitals = rig.Add<survival::PlayerData>();
    auto* progress = rig.Add<core::PlayerProgress>();
    // A second part of a wired class is an error too; the first one serves.
    e.CreateObject("SpareProgress")->AddComponent<core::PlayerProgress>();
    rig.Start();
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_NE(engine::Log::LastLine().find("SpareProgress"), std::string::npos) << engine::Log::LastLine();
    EXPECT_EQ(services::Get<core::PlayerProgress>(), progress);

    auto* second = e.CreateObject("SpareServices")->AddComponent<services::GameServices>();
    EXPECT_EQ(quiet.Errors(), 2);
    EXPECT_NE(engine::Log::LastLine().find("SpareServices"), std::string::npos) << engine::Log::LastLine();
    EXPECT_EQ(services::GameServices::Current(), &rig.Services());
    EXPECT_EQ(services::Get<records::Vitals>(), vitals);
    EXPECT_EQ(second->Get<records::Vitals>(), nullptr) << "the refused one wires nothing";
    e.Destroy(&second->GetSceneObject());
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(services::GameServices::Current(), &rig.Services()) << "its going leaves the first in place";
    EXPECT_EQ(services::Get<records::Vitals>(), vitals);
}

TEST(GameServices, AChangeOfSceneHandsThemToTheNextScenes) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    engine::Prefs::OpenInMemory();
    const nlohmann::json store = {{"class", "Inventory"}, {"isPlayerInventory", true}};
    for (const auto& [scene, x] : {std::pair{"game", 1}, std::pair{"island", 2}}) {
        assets.Write(std::string("scenes/") + scene + ".json",
                     testing_support::GameSceneJson(nlohmann::json::array({"PlayerData"}),
                                                    {{"position", {x, 0, 0}}, {"components", nlohmann::json::array({store})}}));
    }
    assets.Write("scenes/menu.json", R"({"objects": [{"name": "Menu"}]})");
    engine::Engine e;
    e.SetBuildList({"menu", "game", "island"});
    e.LoadSceneNow("game");
    const engine::Ref<services::GameServices> first(services::GameServices::Current());
    ASSERT_TRUE(first);
    const auto bodyAt = [] { return services::Get<services::PlayerBody>()->GetTransform().Position().x; };
    EXPECT_EQ(bodyAt(), 1.0f);

    // The next scene's services take over while the last scene's are on their way out.
    ASSERT_TRUE(e.LoadScene("island"));
    e.Frame(1.0 / 60.0);
    EXPECT_FALSE(first);
    ASSERT_NE(services::GameServices::Current(), nullptr);
    EXPECT_EQ(bodyAt(), 2.0f);
    EXPECT_NE(services::Get<records::Vitals>(), nullptr);
    EXPECT_EQ(&records::Inventory::PlayerInventory()->GetSceneObject(), services::Get<services::PlayerBody>());

    // A scene without services has none; the game's next start has its own again.
    ASSERT_TRUE(e.LoadScene("menu"));
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(services::GameServices::Current(), nullptr);
    EXPECT_EQ(services::Get<records::Vitals>(), nullptr);
    ASSERT_TRUE(e.LoadScene("game"));
    e.Frame(1.0 / 60.0);
    ASSERT_NE(services::GameServices::Current(), nullptr);
    EXPECT_EQ(bodyAt(), 1.0f);
    EXPECT_EQ(quiet.Errors(), 0);
}

}  // namespace
