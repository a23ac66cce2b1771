// How whole runs end: every way out tells the quitting list once, with the store
// still open, before the report and the scene's teardown; bad input files, a bad
// first scene or build list and an unwritable report end the run with a message
// and the documented exit code.
#include "engine/app/Application.h"
#include "engine/prefs/Prefs.h"
#include "support/TestComponents.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Runs the engine in-process through Application::Run and checks how each run ends. Ender writes
// scene JSON for RunEnder components, which trigger an exit at a chosen frame and append what they
// are told to the shared journal. RunFixture supplies the scratch scene, the options and the
// report, and RunEnding::Expect compares journal, exit code, report and stored prefs after the
// run. The journal is global because the scene loader makes the components, so it has to be
// cleared before a run whose entries are compared. The last two tests look for the message on
// captured stderr instead.
std::vector<std::string> journal;

// Ends the run its own way at one frame, and notes what it is told.
class RunEnder : public engine::Component {
public:
    // Compared as plain text in OnFrame. A value that matches nothing there, such as the "none"
    // that Expect passes, leaves a component that only listens.
    std::string action;  // raise SIGTERM, raise SIGINT, close the window, quit, background
    int atFrame = 0;

    void OnCreate() override {
        // The window case puts two enders in one scene; if both listened, "quitting" and
        // "background" would each be journalled twice.
        if (action == "background") return;  // one listener a run is enough
        quitting_ = engine::Application::Quitting().Add([] {
            journal.push_back("quitting");
            // Storing the frame count rather than a flag lets Expect check two things with one
            // value: that the save reached the store, and that it was made at frame 5.
            engine::Prefs::SetInt("savedOnQuit", static_cast<int>(engine::Time::FrameCount()));
        });
        background_ = engine::Application::GoingToBackground().Add([] { journal.push_back("background"); });
    }
    void OnFrame() override {
        if (engine::Time::FrameCount() != atFrame) return;
        journal.push_back("frame " + std::to_string(atFrame));
        // Zeroed so that type 0 can mean "nothing to push" at the end of the method.
        SDL_Event e{};
        // raise returns only after the handler has run. Application::Run must have installed its
        // own by now, since the default action would end the whole test process.
        if (action == "SIGTERM") std::raise(SIGTERM);
        if (action == "SIGINT") std::raise(SIGINT);
        if (action == "quit") engine::Application::Quit();
        if (action == "close the window") e.type = SDL_QUIT;
        if (action == "background") e.type = SDL_APP_WILLENTERBACKGROUND;
        // SDL copies the event into its queue, so the local may go out of scope here.
        if (e.type != 0) SDL_PushEvent(&e);
    }
    // The listener lists are reached through static calls and outlive the run, so each ender takes
    // its listeners out here. Expect checks afterwards that the quitting list is empty.
    void OnDestroy() override {
        journal.push_back("destroy");
        engine::Application::Quitting().Remove(quitting_);
        engine::Application::GoingToBackground().Remove(background_);
    }

private:
    int quitting_ = 0;
    int background_ = 0;
};

// The text is the "class" value that scene files use, and the field names are the JSON keys that
// Ender writes. A rename has to be made in both places.
ENGINE_COMPONENT(RunEnder, "TestRunEnder") {
    c.Field("action", &RunEnder::action);
    c.Field("atFrame", &RunEnder::atFrame);
}

// A scratch game with one scene holding the given enders, and a data folder for the log and the store.
class RunFixture : public testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        hadData_ = old != nullptr;
        // Copied at once, because the setenv below may invalidate the pointer that getenv
        // returned.
        if (hadData_) savedData_ = old;
        data = fs::path(assets.Folder()) / "data";
        fs::create_directories(data);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        assets.Write("scenes/build.json", R"({"scenes": ["end"]})");
        // An object without components is enough for tests that need a valid first scene but no
        // ender.
        Scene("");
        journal.clear();
    }
    void TearDown() override {
        if (hadData_) setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    // The text is pasted between the brackets of the component list as it stands, so several
    // components need their own commas, and an empty text gives an empty list.
    void Scene(const std::string& components) const {
        assets.Write("scenes/end.json", R"({"objects": [{"name": "Ender", "components": [)" + components + "]}]}");
    }
    // Gives a fresh copy each time, so a case can change its options without touching the next
    // one. No scene is named here; build.json lists "end".
    engine::RunOptions Options() const {
        engine::RunOptions o;
        o.headless = true;
        o.frameDt = 1.0 / 60.0;
        o.assetsDir = assets.Folder();
        o.prefsFile = (data / "prefs.sqlite").string();
        o.reportFile = (data / "report.json").string();
        o.width = 64;
        o.height = 48;
        return o;
    }
    // With exceptions turned off, a missing or broken report comes back as a discarded JSON value
    // instead of a parse error thrown into the test.
    nlohmann::json Report() const {
        std::ifstream in(data / "report.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    testing_support::ScratchAssets assets;
    testing_support::QuietLog log;
    fs::path data;

private:
    // Kept apart from the text so that TearDown can tell a variable that was unset from one that
    // was set but empty.
    bool hadData_ = false;
    std::string savedData_;
};

// Nothing is escaped, so the action must hold no quotes or backslashes. Ender("quit", 5) gives
// {"class": "TestRunEnder", "action": "quit", "atFrame": 5}.
std::string Ender(const std::string& action, int frame) {
    return R"({"class": "TestRunEnder", "action": ")" + action + R"(", "atFrame": )" + std::to_string(frame) + "}";
}

// One way out: the run ends at the end of frame 5 with `exitCode`, and the journal shows what was told.
struct Ending {
    const char* name;
    bool windowed;
    long long frames;  // --frames, -1 for none
    // Component JSON for the scene; when empty, Expect puts in a listening ender of its own.
    std::string enders;
    int exitCode;
    // The whole journal in order, except that with empty enders the closing "destroy" is left out
    // and Expect adds it.
    std::vector<std::string> told;
};

class RunEnding : public RunFixture {
protected:
    void Expect(const Ending& c) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Every case expects the same 5 in the report and in the store, so files left by the case
        // before could make a failed run look right.
        fs::remove(data / "report.json");
        fs::remove(data / "prefs.sqlite");
        // Without any ender nobody would journal "quitting" or make the save. Frame 0 is never met
        // in OnFrame, so this one adds no "frame" entry.
        Scene(c.enders.empty() ? Ender("none", 0) : c.enders);
        engine::RunOptions o = Options();
        o.headless = !c.windowed;
        o.frames = c.frames;
        EXPECT_EQ(engine::Application::Run(o), c.exitCode);
        std::vector<std::string> expected = c.told;
        if (c.enders.empty()) expected.push_back("destroy");
        EXPECT_EQ(journal, expected);
        // The frame loop ended at the end of frame 5, and everything after it ran.
        EXPECT_EQ(Report()["frames"], 5);
        // signal returns the handler it replaces, so setting the default also reads what the run
        // left behind.
        EXPECT_EQ(signal(SIGTERM, SIG_DFL), SIG_DFL);  // the run's handlers are gone again
        EXPECT_EQ(signal(SIGINT, SIG_DFL), SIG_DFL);
        // Opened anew from the file once the run is over, so the value read is one that reached
        // the disk.
        engine::Prefs::Open((data / "prefs.sqlite").string());
        EXPECT_EQ(engine::Prefs::GetInt("savedOnQuit"), 5);  // the store took the save made on the way out
        engine::Prefs::Close();
        EXPECT_TRUE(engine::Application::Quitting().Empty());
    }
};

// A run ended by a signal exits with 128 plus its number, as shells report it: 130 for SIGINT (2)
// and 143 for SIGTERM (15). Quit and the frame limit are ordinary ends and give 0.
TEST_F(RunEnding, EveryWayOutOfAHeadlessRunTellsQuittingOnceBeforeTheReportAndTheTeardown) {
    const Ending cases[] = {
        {"SIGTERM", false, -1, Ender("SIGTERM", 5), 128 + SIGTERM, {"frame 5", "quitting", "destroy"}},
        {"SIGINT", false, -1, Ender("SIGINT", 5), 128 + SIGINT, {"frame 5", "quitting", "destroy"}},
        {"Quit", false, -1, Ender("quit", 5), 0, {"frame 5", "quitting", "destroy"}},
        {"the last of --frames", false, 5, "", 0, {"quitting"}},
    };
    for (const Ending& c : cases) Expect(c);
}

// Apart from the headless cases: a window means a GL driver, whose own allocations the
// leak checker of the sanitizer build reports for every test that opens one.
TEST_F(RunEnding, AClosedWindowEndsTheRunTheSameWayAndAMoveToTheBackgroundIsTold) {
    // Two enders share the scene. The background one journals its frame and its "destroy" but does
    // not listen, hence one "quitting" and two "destroy" entries.
    Expect({"the window closed, after a move to the background", true, -1,
            Ender("background", 2) + "," + Ender("close the window", 5), 0,
            {"frame 2", "background", "frame 5", "quitting", "destroy", "destroy"}});
}

TEST_F(RunEnding, BadInputFilesAndAnUnwritableReportEndTheRunWithAMessage) {
    const fs::path input = data / "input.txt";
    struct Case {
        const char* name;
        // Called on the fresh options just before the run; it may also write the input file the
        // options then name.
        std::function<void(engine::RunOptions&)> setUp;
        int exitCode;
        std::string message;
    } cases[] = {
        {"a folder", [&](engine::RunOptions& o) { o.inputFile = data.string(); }, 2,
         "the input file " + data.string() + " is a folder, not a file"},
        {"an endless device", [](engine::RunOptions& o) { o.inputFile = "/dev/zero"; }, 2,
         "the input file /dev/zero is larger than 4 MiB, the most an input file may hold"},
        {"a file too large",
         [&](engine::RunOptions& o) {
             // One byte over the limit: the filler uses all of it and the newline comes on top.
             // The temporary stream closes at the end of the statement, so the file is complete
             // before the run opens it.
             std::ofstream(input) << std::string(engine::kMaxInputScriptBytes, '#') << "\n";
             o.inputFile = input.string();
         },
         2, "is larger than 4 MiB"},
        {"a long bad line",
         [&](engine::RunOptions& o) {
             // 1 << 20 is 1048576 letters in a single word. The message may quote only the first
             // 80 and has to give the full count.
             std::ofstream(input) << "1 joystick 0 0\n2 " << std::string(1 << 20, 'x') << "\n";
             o.inputFile = input.string();
         },
         2, input.string() + ":2: unknown event kind '" + std::string(80, 'x') + "... (1048576 characters)'"},
        {"an unknown button",
         [&](engine::RunOptions& o) {
             // The two good lines show that a bound button and a key pass, and that the message
             // counts lines from 1.
             std::ofstream(input) << "1 button Jump\n2 key space\n3 button Jmup\n";
             o.inputFile = input.string();
         },
         2, input.string() + ":3: unknown button 'Jmup' (the buttons are Dive, Jump)"},
        {"an unknown key",
         [&](engine::RunOptions& o) {
             std::ofstream(input) << "9 key left ctrl\n1 key f3\n4 key spacebar\n";
             o.inputFile = input.string();
         },
         2, input.string() + ":3: unknown key 'spacebar'"},
        {"a report on a full disk", [](engine::RunOptions& o) { o.reportFile = "/dev/full"; }, 1,
         "cannot write the report /dev/full"},
    };
    // The buttons an input file may name are those the run's bindings bind.
    assets.Write("settings/keys.json", R"({"Jump": ["Space"], "Dive": ["C"]})");
    engine::GameSetup setup;
    setup.keyBindingsFile = "settings/keys.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RunOptions o = Options();
        // Lets the report case end by itself, and stops a run that wrongly accepts its input from
        // going on without end.
        o.frames = 1;
        c.setUp(o);
        // gtest allows one stderr capture at a time, so the text is fetched before the next case
        // starts another.
        testing::internal::CaptureStderr();
        const int code = engine::Application::Run(o, setup);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.exitCode);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
        // Keeps a message from echoing its input at length, which matters most for the line of a
        // million letters.
        EXPECT_LT(said.size(), 400u);
    }
}

// Every row has to end with code 2 and name the place of the fault, down to the child or list
// index. The 1e400 row is well-formed JSON text, but the number exceeds the largest double, about
// 1.8e308, and counts as invalid.
TEST_F(RunEnding, ABadFirstSceneOrBuildListEndsTheRunNamingTheFileAndTheObject) {
    const struct {
        const char* name;
        const char* buildList;
        const char* scene;
        std::string message;
    } cases[] = {
        {"a name that is a number", R"({"scenes": ["end"]})", R"({"objects": [{"name": "Ender", "children": [{"name": 5}]}]})",
         "scenes/end.json: object 'Ender/children[0]', field 'name': expected a text"},
        {"a template that contains itself", R"({"scenes": ["end"]})",
         R"({"objects": [{"name": "Ender", "template": "templates/Loop"}]})", "templates/Loop contains itself"},
        {"a build list of numbers", R"({"scenes": [1, 2]})", nullptr,
         "scenes/build.json: \"scenes\"[0]: expected a scene name"},
        {"a build list that is a list", R"(["end"])", nullptr,
         "scenes/build.json: a build list is an object with a \"scenes\" list"},
        {"a build list without scenes", R"({"scene": ["end"]})", nullptr, "scenes/build.json: unknown key 'scene'"},
        {"a build list with an empty name", R"({"scenes": ["end", ""]})", nullptr,
         "scenes/build.json: \"scenes\"[1]: expected a scene name"},
        {"a build list that is no JSON", R"({"scenes": [)", nullptr, "scenes/build.json: not valid JSON"},
        {"a build list with a number past what JSON holds", R"({"scenes": [1e400]})", nullptr,
         "scenes/build.json: not valid JSON"},
    };
    // The child names the template it is part of, so expanding it without a check would never end.
    assets.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "templates/Loop"}]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        assets.Write("scenes/build.json", c.buildList);
        // A null scene leaves the file as an earlier row wrote it, which is the self-containing
        // one here. The build-list rows therefore need the list's own message, not just some
        // failure.
        if (c.scene != nullptr) assets.Write("scenes/end.json", c.scene);
        engine::RunOptions o = Options();
        o.frames = 1;
        testing::internal::CaptureStderr();
        const int code = engine::Application::Run(o);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(said.find(c.message), std::string::npos) << said;
    }
}

}  // namespace
