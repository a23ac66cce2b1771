// A first start from a fresh store asks the consent question over the intro; the input
// file accepts it and the game runs on. The next start on the same store does not ask.
#include "support/SceneRun.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsentRun, AFreshStoreAsksOnceAndTheGameRunsOnAfterTheAnswer) {
    testing_support::ScratchFolder dir("consent");
    const nlohmann::json first = testing_support::RunPlaythrough("consent.txt", 300, dir.Path(), false, 1, true);
    const nlohmann::json& ads = first["ads"];
    EXPECT_TRUE(ads["consentShown"]);
    EXPECT_TRUE(ads["consentAnswered"]);
    ASSERT_EQ(ads["consentSent"].size(), 1u);
    EXPECT_EQ(ads["consentSent"][0]["value"], "true");
    EXPECT_TRUE(ads["serviceStarted"]);
    EXPECT_EQ(ads["timeScale"], 1.0);
    EXPECT_TRUE(first["controller"]["panels"].empty());

    const nlohmann::json second = testing_support::RunPlaythrough("stand-still.txt", 60, dir.Path(), false, 1, true);
    EXPECT_FALSE(second["ads"]["consentShown"]);
    EXPECT_TRUE(second["ads"]["serviceStarted"]);
    EXPECT_EQ(second["ads"]["timeScale"], 1.0);
}

}  // namespace
