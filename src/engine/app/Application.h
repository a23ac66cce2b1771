#pragma once
// Runs the game: reads the command line, sets up the engine's services, loads
// the first scene and drives frames until asked to stop, then writes the report.

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/core/CallbackList.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// What a windowed or offscreen run adds to the headless loop: a window, its
// events, drawing and screenshots. Made by the renderer layer.
class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    // Handles window and device events; false when the player closed the window
    // (or the system ended the app). Tells Application of a move to the background.
    virtual bool PumpEvents() = 0;
    // Writes the last drawn frame as PNG; false with a logged error when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
};

class Application {
public:
    // Makes the front end for these options (null: headless without drawing).
    using FrontEndFactory = std::function<std::unique_ptr<FrontEnd>(const RunOptions&)>;
    static void SetFrontEndFactory(FrontEndFactory factory);

    // Presses the UI button on the named object (input files); false when there is none.
    // Set by the UI layer; works in headless runs too.
    using PressHandler = std::function<bool(const std::string& objectName)>;
    static void SetPressHandler(PressHandler handler);

    // Adds a named section to the run report.
    using ReportSection = std::function<nlohmann::json()>;
    static void AddReportSection(const std::string& name, ReportSection section);

    // The button and key names input files may use. Set by the platform layer from its bindings.
    using InputNamesSource = std::function<InputNames()>;
    static void SetInputNames(InputNamesSource source);

    // Told once when the run ends, however it ends (the player quit or closed the
    // window, a SIGINT or SIGTERM, the last of --frames), right after the last frame
    // and before the report is written and the scene is torn down: the place to save.
    // The preference store is still open. The list is emptied when the run is over.
    static CallbackList<>& Quitting();
    // Told when the system is about to send the game to the background (a phone
    // switching apps), where it may be stopped without another word: save too.
    static CallbackList<>& GoingToBackground();
    static void NotifyGoingToBackground();

    // Runs the whole game; returns the process exit code: 0, 1 when something the run
    // had to write could not be written, 2 for a bad command line or input file,
    // 128 + the signal's number when SIGINT or SIGTERM stopped it.
    static int Main(int argc, char** argv);
    static int Run(const RunOptions& options);

    // The run's options while it runs (for components that need them).
    static const RunOptions& Options();
    // Asks the loop to end after this frame.
    static void Quit();

    static nlohmann::json MakeReport(const Engine& engine, long long frames);
};

// The user's data folder for logs and saves ($XDG_DATA_HOME/driftwood or ~/.local/share/driftwood).
std::string UserDataFolder();

}  // namespace engine
