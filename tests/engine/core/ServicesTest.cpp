// Log, random numbers, resources and the input model.
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

// Each check on LastLine reads the line logged just before it, so the order of calls matters. The
// counts are exact: one stray line at any of these levels would break them.
TEST(Log, FormatsByPositionCountsByLevelAndNamesTheContext) {
    testing_support::QuietLog quiet;
    engine::Engine e;
    engine::SceneObject* o = e.CreateObject("Crate");
    engine::Log::ErrorAt(o, "Count must be greater than 0 (adding {0} of {1})", 0, "Wood");
    EXPECT_NE(engine::Log::LastLine().find("adding 0 of Wood"), std::string::npos);
    EXPECT_NE(engine::Log::LastLine().find("'Crate'"), std::string::npos);
    // The number picks the argument, not the place in the pattern: {1} takes "a" and {0} takes
    // "b", which gives "a before b".
    engine::Log::Warning("{1} before {0}", "b", "a");
    EXPECT_NE(engine::Log::LastLine().find("a before b"), std::string::npos);
    engine::Log::Info("plain");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info), 1);
    // Debug lines are dropped whole until debug logging is on.
    engine::Log::DebugAt(o, "Chg wp: {0}", "Fist");
    EXPECT_EQ(engine::Log::LastLine(), "[info] plain");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug), 0);
    // The switch belongs to the log as a whole, so it goes off again right after the one call that
    // needs it and does not carry over into later tests.
    engine::Log::SetDebug(true);
    engine::Log::DebugAt(o, "Chg wp: {0}", "Fist");
    engine::Log::SetDebug(false);
    EXPECT_EQ(engine::Log::LastLine(), "[debug] Chg wp: Fist (on 'Crate')");
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Debug), 1);
    // Authored patterns with a bad placeholder come back as they stand.
    EXPECT_EQ(engine::Log::FormatRuntime("You picked up a {0}", "Stone"), "You picked up a Stone");
    EXPECT_EQ(engine::Log::FormatRuntime("broken {", "x"), "broken {");
}

TEST(Random, WholeNumbersNeverReachTheTopRealsMayReachBothEnds) {
    engine::Random::Seed(42);
    std::set<int> seen;
    // With 2000 draws over four values a missed one is practically impossible, and the fixed seed
    // makes the outcome repeat.
    for (int i = 0; i < 2000; ++i) seen.insert(engine::Random::Range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // Equal bounds leave nothing below the top to draw; the bound itself comes back.
    EXPECT_EQ(engine::Random::Range(7, 7), 7);
    for (int i = 0; i < 100; ++i) {
        const float f = engine::Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    engine::Random::Seed(9);
    const int a = engine::Random::Range(0, 1000000);
    engine::Random::Seed(9);
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
}

TEST(Resources, MissingOrEscapingPathsYieldNoneAndOneError) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    assets.Write("Data/CraftData", "Wood,2");
    // value_or turns a failed load into a plain mismatch instead of reading an empty optional.
    EXPECT_EQ(engine::Resources::LoadText("Data/CraftData").value_or(""), "Wood,2");
    EXPECT_FALSE(engine::Resources::LoadText("Data/Missing"));
    EXPECT_EQ(quiet.Errors(), 1);
    EXPECT_FALSE(engine::Resources::LoadText("../../etc/passwd"));
    EXPECT_FALSE(engine::Resources::Exists("/etc/passwd"));
    assets.Write("bad.json", "{ nope");
    EXPECT_FALSE(engine::Resources::LoadJson("bad.json"));
    EXPECT_FALSE(engine::Resources::LoadImage("Data/CraftData"));
    // One error for the missing file, then one each for the path that climbs out, the malformed
    // JSON and the text that is no image: 1 + 3 = 4. Exists answers false without adding to them.
    EXPECT_EQ(quiet.Errors(), 4);
}

TEST(Input, TouchPhasesFollowTheFingerAndLeaveAfterTheEndedFrame) {
    engine::Engine e;
    engine::Input& in = engine::Input::Get();
    in.QueueTouch(3, engine::TouchPhase::Began, {10, 10});
    in.QueueTouch(3, engine::TouchPhase::Moved, {15, 10});  // same frame: still "began"
    e.Frame(0.01);
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Began);
    e.Frame(0.01);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
    in.QueueTouch(3, engine::TouchPhase::Moved, {25, 12});
    e.Frame(0.01);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The delta runs from {15, 10} to {25, 12}. So the move queued together with the start did
    // shift the finger, although the phase stayed Began.
    EXPECT_EQ(engine::Input::GetTouch(0).deltaPosition, glm::vec2(10, 2));
    in.QueueTouch(3, engine::TouchPhase::Ended, {25, 12});
    e.Frame(0.01);
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    e.Frame(0.01);
    EXPECT_EQ(engine::Input::TouchCount(), 0);
}

TEST(Input, ButtonsAndKeysReportWentDownForOneFrame) {
    engine::Engine e;
    engine::Input& in = engine::Input::Get();
    in.QueueButtonTap("Jump");
    e.Frame(0.01);
    EXPECT_TRUE(engine::Input::ButtonDown("Jump"));
    EXPECT_TRUE(engine::Input::Button("Jump"));
    e.Frame(0.01);
    EXPECT_FALSE(engine::Input::ButtonDown("Jump"));
    EXPECT_FALSE(engine::Input::Button("Jump"));
    in.QueueKey("w", true);
    // The key stays held over two frames. KeyDown belongs to the first alone, so after the second
    // only Key is still true.
    e.Frame(0.01);
    e.Frame(0.01);
    EXPECT_TRUE(engine::Input::Key("w"));
    EXPECT_FALSE(engine::Input::KeyDown("w"));
    in.QueueKey("w", false);
    e.Frame(0.01);
    EXPECT_TRUE(engine::Input::KeyUp("w"));
    // An axis is set at once, without a frame in between, and is held to a top of 1: 3 reads back
    // as 1. An unknown axis reads 0.
    in.SetAxis("Horizontal", 3.0f);
    EXPECT_FLOAT_EQ(engine::Input::Axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(engine::Input::Axis("Nope"), 0.0f);
}

}  // namespace
