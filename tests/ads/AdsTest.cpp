// The consent question, the advertising's cool-down, rewards and loop, and the
// game held while an advertisement covers the screen.
#include "ads/Ads.h"
#include "ads/Consent.h"
#include "core/GamePause.h"
#include "core/PlayerController.h"
#include "core/SaveKeys.h"
#include "creatures/AnimalBotController.h"
#include "engine/ads/AdService.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImmediateGui.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays the consent window, the interstitials, the rewarded videos and the timed loop against a
// scripted ad service, moving the engine on in frames of 1/60 s so that waits become frame counts.
// StartPackage brings the package into a running game; a stored consent answer decides whether it
// opens with the question or starts advertising. The ad service, the stored preferences and the
// address opener are reached through globals, so the fixture resets the service and swaps the
// opener around each test. Checks then compare the game's pause holds, the time scale and the
// callbacks.
constexpr double kFrame = 1.0 / 60.0;
using ads::AdController;
using engine::AdShowResult;

class AdsTest : public ::testing::Test {
protected:
    AdsTest() {
        engine::AdService::Get().Reset();
        engine::AdService::Get().Attach(engine);
        // Captures this, so the destructor has to take it out again before opened is destroyed.
        ads::SetAddressOpener([this](const std::string& a) { opened.push_back(a); });
        rig.AddToBody<core::PlayerController>();
        vitals = rig.Add<survival::PlayerData>();
        rig.AddGameController();
        rig.Start();
        Run(1);
    }
    ~AdsTest() override {
        ads::SetAddressOpener(nullptr);
        engine::AdService::Get().Reset();
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Adding 0.5 rounds to the nearest frame: 1.5 s is 90 frames even if the division yields a
    // shade under 90, which the cast alone would cut to 89.
    void RunSeconds(double s) { Run(static_cast<int>(s / kFrame + 0.5)); }
    // The package as the game starts it, on this store.
    void StartPackage() {
        engine.Instantiate(engine::Template::Load(ads::kPackageTemplate));
        // Callers look at the window and the service straight afterwards, so the new objects get a
        // frame first.
        Run(1);
    }
    core::GamePause& Pause() { return *services::Get<core::GamePause>(); }
    const std::vector<engine::AdMetadata>& Sent() { return engine::AdService::Get().SentMetadata(); }

    testing_support::QuietLog log;
    engine::Engine engine;
    // Holds a reference to engine, so it stays declared after it: members are destroyed in reverse
    // order and the rig goes first.
    testing_support::GameRig rig{engine};
    survival::PlayerData* vitals = nullptr;
    std::vector<std::string> opened;
};

TEST_F(AdsTest, TheFirstStartAsksAndEachAnswerResumesTheGameMoreInformationLeavesItPaused) {
    struct Case {
        const char* control;
        const char* consent;  // sent with the answer; none for more information
        bool answered;
    };
    for (const Case c : {Case{"BtnConsentAccept", "true", true}, Case{"BtnConsentDecline", "false", true},
                         Case{"BtnConsentMoreInfo", nullptr, false}}) {
        SCOPED_TRACE(c.control);
        // The previous pass left an answer stored and an entry in the sent list; without this
        // clearing the question would not open again and the count of one below would fail.
        engine::Prefs::DeleteKey(core::save_keys::kConsentAnswered);
        engine::AdService::Get().Reset();
        engine::AdService::Get().Attach(engine);
        opened.clear();
        StartPackage();
        int closes = 0;
        ads::GDPRManager::Instance().onGDPRClose.Add([&] { ++closes; });
        ASSERT_TRUE(ads::GDPRManager::Instance().Shown());
        EXPECT_TRUE(Pause().Holds(core::PauseReason::Dialog));
        EXPECT_EQ(engine::Time::Scale(), 0.0f);

        ASSERT_TRUE(engine::ImmediateGui::Press(c.control));
        Run(1);
        ASSERT_EQ(Sent().size(), 1u);
        EXPECT_EQ(Sent()[0].category, "gdpr");
        // A null pointer must not reach a comparison with std::string, hence the ternary. The
        // entry itself goes out for all three buttons, as the size check above requires.
        EXPECT_EQ(Sent()[0].value, c.consent ? c.consent : "");
        EXPECT_EQ(Pause().Holds(core::PauseReason::Dialog), !c.answered);
        EXPECT_EQ(engine::Time::Scale(), c.answered ? 1.0f : 0.0f);
        EXPECT_EQ(closes, c.answered ? 1 : 0);
        EXPECT_EQ(ads::GDPRManager::GDPRWindowIsViewed(), c.answered);
        EXPECT_EQ(engine::AdService::Get().IsInitialized(), c.answered);
        EXPECT_EQ(opened, c.answered ? std::vector<std::string>{}
                                     : std::vector<std::string>{"https://example.com/driftwood/privacy"});
        // After the request for information the window is still open, so accepting here closes it
        // and every pass reaches the late subscription with an answer given.
        if (!c.answered) ASSERT_TRUE(engine::ImmediateGui::Press("BtnConsentAccept"));
        Run(1);
        int lateCloses = 0;
        ads::GDPRManager::Instance().SubscribeClosed([&] { ++lateCloses; });
        EXPECT_EQ(lateCloses, 1) << "answered already: at once";
        // Removed at once, so that the next pass starts its package with no earlier one beside it.
        engine.DestroyImmediate(engine.Find("Advertising"));
    }
    // A second start: no question, the advertising starts at once.
    engine::AdService::Get().Reset();
    // The last pass ended with an accept, whose stored answer is still there. The service was
    // reset just above, so being initialized can only come from this start.
    StartPackage();
    EXPECT_FALSE(ads::GDPRManager::Instance().Shown());
    EXPECT_FALSE(Pause().Holds(core::PauseReason::Dialog));
    EXPECT_TRUE(engine::AdService::Get().IsInitialized());
}

TEST_F(AdsTest, InterstitialsKeepTheirCoolDownRewardedVideosIgnoreItAndOnlyFinishedOnesReward) {
    // Has to be stored before the package starts, or the question would open and hold the
    // advertising back.
    engine::Prefs::SetInt(core::save_keys::kConsentAnswered, 1);
    StartPackage();
    engine::AdService& service = engine::AdService::Get();
    AdController& c = AdController::Instance();
    int shown = 0;
    const auto show = [&] { AdController::ShowAd([&] { ++shown; }); };

    // A failed one starts no cool-down.
    service.ending = engine::AdEnding::Fail;
    show();
    Run(2);
    // This flag is the gate of the cool-down: still open after a failure, shut once an
    // advertisement has run, as checked further down.
    EXPECT_TRUE(c.adsIsAvailable);
    EXPECT_EQ(shown, 0);

    service.ending = engine::AdEnding::Finish;
    show();
    EXPECT_TRUE(service.Showing());
    // The extra 0.1 s carries the run past the end of the advertisement, where the callback is
    // due.
    RunSeconds(service.showSeconds + 0.1);
    EXPECT_EQ(shown, 1);
    RunSeconds(10.0);
    show();
    EXPECT_FALSE(service.Showing()) << "10 s after: still cooling down";
    // The cool-down is real time: a paused game does not stop it.
    Pause().Hold(core::PauseReason::Menu);
    // With the 0.1 s and the 10 s before, about 30.1 s have passed since the first advertisement
    // ended; the cool-down was still on at 10.1 s and must be over by now.
    RunSeconds(30.0 - 10.0);
    show();
    EXPECT_TRUE(service.Showing());
    RunSeconds(service.showSeconds + 0.1);
    Pause().Release(core::PauseReason::Menu);
    // Two and not three: the request refused at 10 s was dropped, not kept for later.
    EXPECT_EQ(shown, 2);
    EXPECT_FALSE(c.adsIsAvailable);
    EXPECT_EQ(ads::TemplateUsage::DelayText(c).back(), '0');

    // Rewarded videos: shown in the cool-down; only one watched to the end rewards.
    engine::SceneObject* button = engine.CreateObject("Reward");
    auto* reward = button->AddComponent<ads::RewardButton>();
    int rewards = 0;
    reward->onSuccess.Add([&] { ++rewards; });
    struct Case {
        engine::AdEnding ending;
        bool closed;
        int rewards;
    };
    // The second row keeps the Finish ending and only presses the close control, so the lost
    // reward is due to closing early and nothing else.
    for (const Case k : {Case{engine::AdEnding::Finish, false, 1}, Case{engine::AdEnding::Finish, true, 0},
                         Case{engine::AdEnding::Skip, false, 0}, Case{engine::AdEnding::Fail, false, 0}}) {
        rewards = 0;
        service.ending = k.ending;
        reward->ShowRewardedVideo();
        Run(2);
        if (k.closed) EXPECT_TRUE(engine::ImmediateGui::Press(engine::AdService::kCloseControl));
        RunSeconds(service.showSeconds + 0.1);
        EXPECT_EQ(rewards, k.rewards) << static_cast<int>(k.ending) << (k.closed ? " closed" : "");
        // Checked for each ending, failure included, because a hold left behind would keep the
        // game frozen.
        EXPECT_FALSE(Pause().Holds(core::PauseReason::Advert));
    }
}

TEST_F(AdsTest, TheLoopAsksForAnInterstitialEveryMinuteOfRealTimeAfterTheQuestionCloses) {
    StartPackage();  // a fresh store: the question is open
    ads::LoopAd& loop = ads::LoopAd::Instance();
    loop.upcomingTime = 60.0f;
    // Longer than the 60 s interval, so a timer that was running would have shown something.
    RunSeconds(70.0);
    EXPECT_EQ(AdController::Instance().interstitialsShown, 0) << "stopped until the question closes";
    ASSERT_TRUE(engine::ImmediateGui::Press("BtnConsentAccept"));
    Pause().Hold(core::PauseReason::Menu);  // paused: the loop runs on
    RunSeconds(59.0);
    EXPECT_FALSE(engine::AdService::Get().Showing());
    // 59 + 1.5 = 60.5 s since the answer, just over the interval. The 70 s spent before it did not
    // count, or the advertisement would have come during the 59 s.
    RunSeconds(1.5);
    EXPECT_TRUE(engine::AdService::Get().Showing());
    RunSeconds(engine::AdService::Get().showSeconds + 0.1);
    EXPECT_EQ(AdController::Instance().interstitialsShown, 1);
    // The advertisement opened about 0.5 s before the previous check and ended about 0.6 s ago, so
    // a timer restarted at its end reads below 1.
    EXPECT_LT(loop.currentTime, 1.0f) << "the timer starts again as the ad ends";
    ads::LoopAd::Pause();
    RunSeconds(120.0);
    EXPECT_EQ(AdController::Instance().interstitialsShown, 1) << "paused by its own Pause";
    Pause().Release(core::PauseReason::Menu);
}

TEST_F(AdsTest, AShownAdvertisementHoldsTheVitalsAndTheAnimalsWhereTheyWere) {
    engine::Prefs::SetInt(core::save_keys::kConsentAnswered, 1);
    StartPackage();
    engine::SceneObject* wolf = engine.CreateObject("Wolf");
    wolf->tag = "Animal";
    wolf->GetTransform().SetPosition({0.0f, 0.0f, 12.0f});
    auto* animal = wolf->AddComponent<creatures::AnimalBotController>();
    animal->isAggressive = creatures::BotAggressiveness::Aggressive;
    Run(30);
    struct State {
        float health, energy, food, water;
        glm::vec3 wolfAt;
    };
    const auto now = [&] {
        return State{vitals->healthCurrent, vitals->energyCurrent, vitals->fulnessCurrent, vitals->waterCurrent,
                     wolf->GetTransform().Position()};
    };
    for (const engine::AdEnding ending : {engine::AdEnding::Finish, engine::AdEnding::Skip}) {
        engine::AdService::Get().ending = ending;
        // The first pass leaves the cool-down running; opening the gate by hand keeps the second
        // request from being refused.
        AdController::Instance().adsIsAvailable = true;
        AdController::ShowAd();
        ASSERT_TRUE(Pause().Holds(core::PauseReason::Advert));
        const State before = now();
        // Stops 0.2 s short of the end, so the second snapshot is taken with the advertisement
        // still up.
        RunSeconds(engine::AdService::Get().showSeconds - 0.2);
        const State during = now();
        // Exact equality is meant here and below: with the game held, not even a rounding-sized
        // change is allowed.
        EXPECT_EQ(during.health, before.health);
        EXPECT_EQ(during.energy, before.energy);
        EXPECT_EQ(during.food, before.food);
        EXPECT_EQ(during.water, before.water);
        EXPECT_EQ(during.wolfAt, before.wolfAt);
        // Runs from 0.2 s before the end to 0.3 s after it.
        RunSeconds(0.5);
        EXPECT_FALSE(Pause().Holds(core::PauseReason::Advert)) << "play resumes as it ends";
        EXPECT_EQ(engine::Time::Scale(), 1.0f);
        Run(60);
        EXPECT_LT(now().water, during.water) << "and thirst comes on again";
    }
}

}  // namespace
