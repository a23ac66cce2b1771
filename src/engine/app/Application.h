#pragma once
// Runs the game: reads the command line, sets up the engine's services, reads
// the game's settings files, loads the first scene and drives frames until
// asked to stop, then writes the report. It sits on top of the other engine
// folders and wires them together.

#include "engine/app/CommandLine.h"
#include "engine/app/InputScript.h"
#include "engine/core/CallbackList.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

// What the game tells the engine at start-up: its window title and the data
// files (resource paths) that set it up. An empty path reads nothing.
struct GameSetup {
    std::string title;
    std::string layerNamesFile;   // names of the game's layers (see engine/core/Layers.h)
    std::string keyBindingsFile;  // desktop keys of its touch buttons (see engine/platform/KeyBindings.h)
    // A template copied once into whichever scene the run starts in and kept across
    // scene changes (what the game sets up whatever its first scene is).
    std::string keptTemplate;
};

class Application {
public:
    // Adds a named section to the run report.
    using ReportSection = std::function<nlohmann::json()>;
    static void AddReportSection(const std::string& name, ReportSection section);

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
    static int Main(int argc, char** argv, const GameSetup& setup);
    static int Run(const RunOptions& options, const GameSetup& setup = {});

    // The run's options while it runs (for components that need them).
    static const RunOptions& Options();
    // Asks the loop to end after this frame.
    static void Quit();

    static nlohmann::json MakeReport(const Engine& engine, long long frames);
};

// The player's saved render scale, or the default without one. A saved value that is
// not a number is logged and the default used; one out of range is logged and clamped.
float SavedRenderScale();

// The user's data folder for logs and saves ($XDG_DATA_HOME/driftwood or ~/.local/share/driftwood).
std::string UserDataFolder();

}  // namespace engine
