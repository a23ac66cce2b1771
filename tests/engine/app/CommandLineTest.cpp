// The driftwood command line and timed input files.
#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"

#include <gtest/gtest.h>

namespace {

// A good command line gives options, while a bad one gives none and carries exit code 2 and a
// message. The first half also compares given values with the defaults of an empty command line.
TEST(CommandLine, ReadsOptionsAndRefusesBadOnesWithExitCode2) {
    auto ok = engine::ParseCommandLine({"--scene", "game", "--headless", "--frames", "100", "--seed", "7",
                                        "--report", "r.json", "--size", "800x600", "--render-scale", "0.5",
                                        "--debug-log", "--ad-result", "skip"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->scene, "game");
    EXPECT_EQ(ok.options->frames, 100);
    EXPECT_DOUBLE_EQ(ok.options->frameDt, 1.0 / 60.0);  // headless runs are repeatable by default
    EXPECT_EQ(*ok.options->seed, 7u);
    EXPECT_EQ(ok.options->width, 800);
    EXPECT_FLOAT_EQ(*ok.options->renderScale, 0.5f);
    // The scale is an optional value, so an absent option can be told apart from any number the
    // player might ask for.
    EXPECT_FALSE(engine::ParseCommandLine({}).options->renderScale);  // the saved choice then
    EXPECT_TRUE(ok.options->debugLog);
    EXPECT_FALSE(engine::ParseCommandLine({}).options->debugLog);
    EXPECT_EQ(ok.options->adResult, "skip");
    EXPECT_EQ(engine::ParseCommandLine({}).options->adResult, "finish");

    // Each message is matched only from its start, so a row may give just the opening words, as
    // "--seed needs" does. The value 1e-300 is above zero yet below the smallest step allowed, and
    // nan must not slip through the range check.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } bad[] = {
        {{"--frames"}, "--frames needs a whole number"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frame-dt", "0"}, "--frame-dt needs a number of seconds from 0.0001 to 10"},
        {{"--frame-dt", "1e-300"}, "--frame-dt needs a number of seconds from 0.0001 to 10"},
        {{"--frame-dt", "nan"}, "--frame-dt needs"},
        {{"--seed", "x"}, "--seed needs"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--size", "10x10"}, "--size needs"},
        {{"--scene"}, "--scene needs a scene name"},
        // The next option is no value: the message names the option that lacks one.
        {{"--scene", "--frames", "5"}, "--scene needs a scene name"},
        {{"--prefs", ""}, "--prefs needs a file"},
        {{"--input", ""}, "--input needs a file"},
        {{"--report", "", "--headless"}, "--report needs a file"},
        {{"--assets", "--headless"}, "--assets needs a folder"},
        {{"--render-scale", "0.1"}, "--render-scale"},
        {{"--render-scale", "2"}, "--render-scale"},
        {{"--ad-result", "later"}, "--ad-result needs finish, skip or fail"},
    };
    for (const auto& c : bad) {
        auto r = engine::ParseCommandLine(c.args);
        EXPECT_FALSE(r.options) << c.args[0];
        EXPECT_EQ(r.exitCode, 2);
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with".
        EXPECT_EQ(r.message.rfind(std::string("driftwood: ") + c.message, 0), 0u) << r.message;
        EXPECT_NE(r.message.find("usage"), std::string::npos);
    }
}

TEST(InputScript, ParsesEveryKindAndNamesTheBadLine) {
    const std::string text =
        "# walk forward\n"
        "10 joystick 0 1\n"
        "5 touch down 0 100 200   # comment\n"
        "12 button Jump\n"
        "13 key p\n"
        "14 press Skip Intro Button\n"
        "15 mouse -12.5 4\n"
        "16 click down\n";
    auto events = engine::ParseInputScript(text, "walk.txt");
    // Eight lines give seven events, because the first is only a comment.
    ASSERT_EQ(events.size(), 7u);
    // The touch of frame 5 stands after the joystick of frame 10 in the text. Sorting puts it
    // first, which fixes the indices below: 1 is the joystick, 4 the press, 5 the mouse and 6 the
    // click.
    EXPECT_EQ(events[0].frame, 5);  // sorted by frame
    EXPECT_EQ(events[0].name, "down");
    EXPECT_FLOAT_EQ(events[0].y, 200.0f);
    EXPECT_EQ(events[1].kind, engine::ScriptEvent::Kind::Joystick);
    // The name runs to the end of the line, spaces included.
    EXPECT_EQ(events[4].name, "Skip Intro Button");
    EXPECT_EQ(events[5].kind, engine::ScriptEvent::Kind::Mouse);
    EXPECT_FLOAT_EQ(events[5].x, -12.5f);
    EXPECT_FLOAT_EQ(events[5].y, 4.0f);
    EXPECT_EQ(events[6].kind, engine::ScriptEvent::Kind::Click);
    EXPECT_EQ(events[6].name, "down");

    // The rows cover a frame that is no number, missing or surplus values, a joystick beyond its
    // range, and unknown kinds or actions.
    const char* bad[] = {"x joystick 0 1", "1 joystick 0", "1 joystick 2 0", "1 touch press 0 1 1", "1 dance",
                         "1 button", "1 joystick 0 1 9", "1 mouse 3", "1 mouse 1 2 3",
                         "1 click", "1 click left", "1 click up 2",
                         // numbers past any screen, or none at all
                         "1 mouse 1e30 0", "1 mouse 0 -1e300", "1 touch down 0 nan 5", "1 touch move 0 5 inf",
                         "1 mouse 100001 0"};
    for (const char* line : bad) {
        try {
            // The comment line in front puts the bad one second, so the error must say "f.txt:2".
            // Comment lines therefore count in the numbering.
            engine::ParseInputScript(std::string("# ok\n") + line + "\n", "f.txt");
            // Reached only when the parser accepted the line. The loop then goes on, so one run
            // reports every such row.
            ADD_FAILURE() << line;
        } catch (const engine::InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("f.txt:2"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
