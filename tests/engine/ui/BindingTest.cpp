// Widget bindings authored in scene files, and the press handler behind
// input files' "press <object>" lines.
#include "engine/app/Application.h"
#include "engine/core/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

namespace ui = engine::ui;
using testing_support::Recorder;

struct Taker : engine::Component {
    // Static, because Application::Run hands the test no component to ask afterwards. It outlives
    // a run, so the test sets it to zero first.
    static inline int presses = 0;
    engine::SceneObject* taken = nullptr;
    void Take(engine::SceneObject* o) { taken = o; }
    void Count() { ++presses; }
};

// Scene files refer to the component and its methods by these strings, not by the C++ names.
ENGINE_COMPONENT(Taker, "UiBindingTaker") {
    c.Method("Take", &Taker::Take);
    c.Method("Count", &Taker::Count);
}

// The bindings are pasted in unquoted as the value of onClick, so they must be a complete JSON
// value. They name Target, which comes later in the file, so a reference can only be resolved once
// the objects exist.
std::string Scene(const std::string& bindings) {
    return R"({"objects": [
      {"name": "Canvas", "components": [{"class": "Canvas", "scaleMode": "ConstantPixelSize"}],
       "children": [
         {"name": "Ok", "components": [{"class": "Image"}, {"class": "Button", "onClick": )" + bindings + R"(}]},
         {"name": "Volume", "components": [{"class": "Slider", "maxValue": 10, "wholeNumbers": true,
            "onValueChanged": [{"target": "@Target", "method": "SetSpeed"}]}]}]},
      {"name": "Target", "components": [{"class": "TestRecorder"}, {"class": "UiBindingTaker"}]}]})";
}

class Binding : public ::testing::Test {
protected:
    testing_support::ScratchAssets assets;
    testing_support::QuietLog log;
};

TEST_F(Binding, PressCallsBoundMethodsWithTheirArgumentsAndSlidersPassTheirValue) {
    // One binding for each kind of argument: whole number, text, object reference and fraction.
    // The last also names the component; the others are matched by method alone among the
    // components of Target.
    assets.Write("scenes/bind.json", Scene(R"([
        {"target": "@Target", "method": "SetNumber", "arg": 7},
        {"target": "@Target", "method": "SetText", "arg": "hello"},
        {"target": "@Target", "method": "Take", "arg": "@Canvas/Ok"},
        {"target": "@Target", "method": "SetSpeed", "arg": 1.5, "component": "TestRecorder"}])"));
    engine::Engine e;
    e.SetBuildList({"bind"});
    e.LoadSceneNow("bind");
    auto* button = e.Find("Ok")->GetComponent<ui::Button>();
    int callbacks = 0;
    button->onClick.Add([&] { ++callbacks; });

    // The result tells whether an object with a button was found, not whether the click had an
    // effect: the disabled button below still gives true.
    EXPECT_TRUE(ui::PressObject("Ok"));
    auto* target = e.Find("Target");
    EXPECT_EQ(target->GetComponent<Recorder>()->number, 7);
    EXPECT_EQ(target->GetComponent<Recorder>()->text, "hello");
    EXPECT_EQ(target->GetComponent<Taker>()->taken, e.Find("Ok"));
    EXPECT_FLOAT_EQ(target->GetComponent<Recorder>()->speed, 1.5f);
    EXPECT_EQ(callbacks, 1);  // C++ callbacks run after the bound methods

    // A binding without an argument gets the slider's value, rounded to a whole number here.
    e.Find("Volume")->GetComponent<ui::Slider>()->SetValue(3.6f);
    // 3.6 is rounded to 4, which replaces the 1.5 left by the button press.
    EXPECT_FLOAT_EQ(target->GetComponent<Recorder>()->speed, 4.0f);

    // A button that cannot be used does nothing; an object without a button is not pressed.
    button->interactable = false;
    EXPECT_TRUE(ui::PressObject("Ok"));
    EXPECT_EQ(callbacks, 1);
    // Target exists but has no button, and Nobody does not exist; both give false.
    EXPECT_FALSE(ui::PressObject("Target"));
    EXPECT_FALSE(ui::PressObject("Nobody"));
}

TEST_F(Binding, AMistakenBindingStopsTheSceneLoadingAndSaysWhere) {
    // Each pair holds the bindings and a part of the message they must cause.
    const std::pair<const char*, const char*> cases[] = {
        {R"([{"target": "@Target", "method": "Nope"}])", "no component with a method 'Nope'"},
        {R"([{"target": "@Target", "method": "Ping", "component": "UiBindingTaker"}])", "no UiBindingTaker with a method 'Ping'"},
        {R"([{"target": "@Missing", "method": "Ping"}])", "no object 'Missing'"},
        {R"([{"method": "Ping"}])", "needs a \"target\""},
        {R"([{"target": "@Target", "method": "Ping", "args": 1}])", "unknown key 'args'"},
        {R"([{"target": "@Target", "method": "Ping", "arg": [1]}])", "an argument is"},
    };
    for (const auto& [bindings, message] : cases) {
        try {
            // No file is read here: the name bad.json only has to turn up in the message.
            engine::SceneFile::BuildFromJson(nlohmann::json::parse(Scene(bindings)), "bad.json");
            ADD_FAILURE() << bindings;
        } catch (const engine::LoadError& err) {
            const std::string what = err.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            // The quote after onClick is left out, so the message may go on with a more exact
            // place in the field.
            EXPECT_NE(what.find("bad.json: object 'Canvas/Ok', field 'onClick"), std::string::npos) << what;
        }
    }
}

TEST_F(Binding, InputFilePressLinesReachTheButtonOfThatName) {
    assets.Write("scenes/build.json", R"({"scenes": ["press"]})");
    assets.Write("scenes/press.json", Scene(R"([{"target": "@Target", "method": "Count"}])"));
    assets.Write("press.txt", "1 press Ok\n2 press Missing\n3 press Ok\n");
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards, previous only
    // serves to tell a variable that was unset from one that was empty.
    const std::string keep = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", assets.Folder().c_str(), 1);  // the run's log and saves stay in the scratch folder

    engine::RunOptions options;
    options.scene = "press";
    options.headless = true;
    // Four frames leave room for the input lines numbered 1 to 3.
    options.frames = 4;
    options.frameDt = 1.0 / 60.0;
    options.assetsDir = assets.Folder();
    options.inputFile = assets.Folder() + "/press.txt";
    options.prefsFile = assets.Folder() + "/prefs.sqlite";
    Taker::presses = 0;
    const int code = engine::Application::Run(options);

    if (previous != nullptr) setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Taker::presses, 2);
    EXPECT_EQ(log.Errors(), 1);  // the line naming an object without a button
}

}  // namespace
