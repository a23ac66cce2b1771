// A soldier shot at the settlement, tests/playthrough/soldier.txt played headless
// without developer keys on a store saved north of the settlement with a pistol: the
// alarm rises, the soldiers hunt the player (each counted once), the player runs off
// their ground and hides, and ten seconds after the last hunter gives up the alarm is
// clear. The report's "people" section tells the alarm's story over the run.
#include "core/SaveKeys.h"
#include "engine/prefs/Prefs.h"
#include "records/ItemType.h"
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

namespace keys = core::save_keys;

constexpr long long kFrames = 2100;

// A game saved 28 m north of the settlement's well, facing it, with a pistol and six magazines.
void SaveNorthOfTheSettlement(const std::filesystem::path& store) {
    engine::Prefs::Open(store.string());
    engine::Prefs::SetInt(keys::kPositionX, 806);
    engine::Prefs::SetInt(keys::kPositionY, 16);
    engine::Prefs::SetInt(keys::kPositionZ, 326);
    engine::Prefs::SetInt(keys::kFacingX, 0);
    engine::Prefs::SetInt(keys::kFacingY, 180);
    engine::Prefs::SetInt(keys::kFacingZ, 0);
    engine::Prefs::SetInt(keys::kIntroSeen, 1);
    engine::Prefs::SetString(keys::kTutorialSeen, "true");
    engine::Prefs::SetInt(keys::kConsentAnswered, 1);
    engine::Prefs::SetInt(keys::ItemKey(records::ItemType::Pistol), 1);
    engine::Prefs::SetInt(keys::ItemKey(records::ItemType::PostolBullet), 6);
    engine::Prefs::Close();
}

TEST(SoldierRun, AShotSoldierRaisesTheAlarmHuntersComeAndItClearsTenSecondsAfterThePlayerHides) {
    const testing_support::ScratchFolder dir("driftwood-soldier-run");
    SaveNorthOfTheSettlement(dir.Path() / "prefs.sqlite");
    const nlohmann::json report = testing_support::RunPlaythrough("soldier.txt", kFrames, dir.Path());
    EXPECT_EQ(report["log"]["error"], 0);
    const nlohmann::json& people = report["people"];
    ASSERT_TRUE(people.is_object()) << report.dump();

    // The settlement's three soldiers: one of them killed or wounded by the pistol.
    bool shot = people["soldiers"].size() < 3;
    for (const auto& s : people["soldiers"]) shot = shot || s["health"].get<int>() < 40;
    EXPECT_TRUE(shot) << people["soldiers"].dump();

    // The story: the alarm up, hunters counted once each, then none, then the alarm clear.
    int mostHunters = 0, hunters = 0;
    double hidden = -1.0, cleared = -1.0;
    for (const auto& m : people["alarm"]) {
        EXPECT_EQ(m["aggroCount"].get<float>(), static_cast<float>(m["hunters"].get<int>())) << m.dump();
        EXPECT_GE(m["aggroCount"].get<float>(), 0.0f) << m.dump();
        mostHunters = std::max(mostHunters, m["hunters"].get<int>());
        if (hunters > 0 && m["hunters"] == 0) hidden = m["time"];
        hunters = m["hunters"];
        if (hidden >= 0.0 && m["status"] == 0 && cleared < 0.0) cleared = m["time"];
    }
    EXPECT_GE(people["highestStatus"].get<int>(), 1);
    EXPECT_GE(mostHunters, 2) << "the soldiers came for the player";
    ASSERT_GE(cleared, 0.0) << people["alarm"].dump();
    EXPECT_NEAR(cleared - hidden, 10.0, 0.1) << "ten seconds of hiding clear the alarm";
    EXPECT_EQ(people["status"], 0);
    EXPECT_EQ(people["hunters"], 0);
    EXPECT_GT(report["player"]["health"].get<float>(), 0.0f);
}

}  // namespace
