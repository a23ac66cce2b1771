// The weapons test scene run as the driftwood executable runs it: an input file
// equips the axe and swings it at the target, then equips the pistol with two
// magazines and holds the held pointer's button until the gun has reloaded.
#include "records/Layers.h"
#include "support/SceneRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>


namespace {

constexpr const char* kInput = R"(# past the intro, two swings of the axe, then the pistol held on fire
30 press BtnSkipIntro
35 press BtnCloseTutor
40 press BtnAxe
60 button Fire
140 button Fire
200 press BtnBullets
201 press BtnBullets
210 press BtnPistol
300 click down
520 click up
)";

nlohmann::json RunWeaponScene(long long frames) {
    engine::GameSetup setup;
    setup.layerNamesFile = records::layers::kNamesFile;
    setup.keyBindingsFile = "settings/bindings.json";
    return testing_support::RunScene("weapontest", frames, kInput, setup);
}

TEST(WeaponScene, TheAxeHitsTheTargetAndThePistolShootsItsMagazineAndReloads) {
    struct Stop {
        long long frame;
        const char* selected;
        int hits, inMag, spareMagazines;
        bool reloading;
    };
    // Frame 415: seven shots fired at about 19-frame steps; 440: the spare magazine is going in.
    for (const Stop s : {Stop{120, "Axe", 1, 0, 0, false}, Stop{200, "Axe", 2, 0, 0, false},
                         Stop{300, "Pistol", 3, 6, 1, false}, Stop{440, "Pistol", 9, 0, 0, true},
                         Stop{600, "Pistol", 10, 6, 0, false}}) {
        SCOPED_TRACE(s.frame);
        const nlohmann::json r = RunWeaponScene(s.frame);
        EXPECT_EQ(r["log"]["error"], 0);
        ASSERT_TRUE(r["weapon"].is_object());
        EXPECT_EQ(r["weapon"]["selected"], s.selected);
        EXPECT_EQ(r["weapon"]["bulletsInMag"], s.inMag);
        EXPECT_EQ(r["weapon"]["bulletsMag"], s.spareMagazines);
        EXPECT_EQ(r["weapon"]["reloading"], s.reloading);
        ASSERT_EQ(r["targets"].size(), 1u);
        EXPECT_EQ(r["targets"][0]["hits"], s.hits);
    }
}

}  // namespace
