#include "engine/app/Application.h"

#include "engine/ads/AdService.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PointerLock.h"
#include "engine/log/Log.h"
#include "engine/platform/DesktopInput.h"
#include "engine/platform/SdlFrontEnd.h"
#include "engine/render/ImmediateGui.h"
#include "engine/render/RenderScale.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UI.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <thread>

namespace engine {
namespace {

constexpr const char* kBuildListFile = "scenes/build.json";

// Outlives a single Run: Run sets options and quit anew on entry and empties both callback lists
// at its end, while the sections stay registered for the life of the process.
struct AppState {
    std::vector<std::pair<std::string, Application::ReportSection>> sections;
    CallbackList<> quitting;
    CallbackList<> background;
    // Not owned. Run's unique_ptr holds the front end, and Run sets this to null before destroying
    // it.
    SdlFrontEnd* front = nullptr;  // the front end whose frames the report describes
    RunOptions options;
    bool quit = false;
};

// Built on the first call, so a section or callback may be registered during static initialisation
// of another source file, whatever the order.
AppState& App() {
    static AppState s;
    return s;
}

// An input file's keys, pressed as the keyboard presses them: each key also holds the
// touch buttons bound to it and drives the joystick axes, and is let go on the next frame.
class ScriptedKeys {
public:
    explicit ScriptedKeys(KeyBindings bindings) : keyboard_(std::move(bindings)) {}

    // Last frame's keys go up first, so a key pressed again at once goes down again.
    void LetGo() {
        for (SDL_Keycode key : held_) DesktopInput::Apply(keyboard_.Key(key, false), Input::Get());
        held_.clear();
    }

    void Tap(const std::string& name) {
        const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
        if (key == SDLK_UNKNOWN) {
            Input::Get().QueueKeyTap(name);  // a name the keyboard knows only as a name
            return;
        }
        DesktopInput::Apply(keyboard_.Key(key, true), Input::Get());
        held_.push_back(key);
    }

private:
    DesktopInput keyboard_;
    std::vector<SDL_Keycode> held_;
};

void ApplyEvent(const ScriptEvent& e, ScriptedKeys& keys) {
    Input& in = Input::Get();
    switch (e.kind) {
        case ScriptEvent::Kind::Joystick:
            in.SetAxis("Horizontal", e.x);
            in.SetAxis("Vertical", e.y);
            break;
        case ScriptEvent::Kind::Touch: {
            const TouchPhase p = e.name == "down" ? TouchPhase::Began
                                 : e.name == "move" ? TouchPhase::Moved
                                                    : TouchPhase::Ended;
            in.QueueTouch(e.finger, p, {e.x, e.y});
            LastInputDevice::Note(InputDevice::Touch);
            break;
        }
        case ScriptEvent::Kind::Button: in.QueueButtonTap(e.name); break;
        case ScriptEvent::Kind::Key:
            keys.Tap(e.name);
            LastInputDevice::Note(InputDevice::Keyboard);
            break;
        case ScriptEvent::Kind::Mouse:
            PointerLock::QueueMotion({e.x, e.y});
            LastInputDevice::Note(InputDevice::Keyboard);
            break;
        case ScriptEvent::Kind::Click:
            // The held pointer's button: it stays down until its "up" line.
            PointerLock::SetPressed(e.name == "down");
            LastInputDevice::Note(InputDevice::Keyboard);
            break;
        case ScriptEvent::Kind::Press:
            // A widget of the scene, else a control of an immediate-mode window.
            if (!ui::PressObject(e.name) && !ImmediateGui::Press(e.name)) {
                Log::Error("Input: no button on an object named '{0}' to press", e.name);
            }
            break;
    }
}

// A volatile sig_atomic_t is a type C++ lets a signal handler write, and the frame loop reads it
// afresh on each pass. 0 means no signal has arrived.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) { stopSignal = signal; }

// SIGINT and SIGTERM end the frame loop after the frame they arrive in, so the run ends
// as any other does. A second one is not caught: a run stuck in a frame can still be stopped.
class StopSignals {
public:
    // The number is cleared before the handlers go in. The other way round, a signal landing
    // between the two steps would be lost, and without clearing, a second Run would stop on the
    // first one's signal.
    StopSignals() {
        stopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        // Puts the default action back as the handler is entered, so repeating the same signal
        // ends the process.
        action.sa_flags = SA_RESETHAND;
        sigaction(SIGINT, &action, &previousInt_);
        sigaction(SIGTERM, &action, &previousTerm_);
    }
    // Gives back the handlers that were in place before Run, so the caller's own handling resumes.
    ~StopSignals() {
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    // A copy would put the old handlers back when it died, while the first object still counted on
    // its own.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    static int Received() { return stopSignal; }

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

// Writes the report and checks that all of it reached the file.
bool WriteReport(const std::string& path, const nlohmann::json& report) {
    // A file that cannot be opened needs no check of its own: the stream is already failed, the
    // writes do nothing and the final test returns false.
    std::ofstream out(path);
    out << report.dump(2) << "\n";
    out.close();  // flushes: a full disk shows only here
    return !out.fail();
}

// The button and key names an input file may use: the bound buttons and every key name.
InputNames KnownInputNames(const KeyBindings& bindings) {
    InputNames names;
    for (const ButtonKeys& b : bindings) names.buttons.insert(b.button);
    for (const std::string& key : DesktopInput::KeyNames()) names.keys.insert(key);
    return names;
}

}  // namespace

float SavedRenderScale() {
    if (!Prefs::HasKey(kRenderScalePref)) return kDefaultRenderScale;
    const std::optional<float> saved = Prefs::ReadFloat(kRenderScalePref);
    const float used = saved ? ClampRenderScale(*saved) : kDefaultRenderScale;
    if (saved && used == *saved) return used;
    const std::string text = Prefs::GetString(kRenderScalePref, "");
    Log::Warning("The saved \"{0}\" is {1}; {2} is used instead", kRenderScalePref,
                 saved ? std::to_string(*saved) : text.empty() ? std::string("not a number") : "\"" + text + "\"", used);
    return used;
}

// Takes the first base that is set and not empty: with XDG_DATA_HOME empty and HOME=/home/user the
// result is /home/user/.local/share/driftwood. The system's temporary folder is the last resort.
std::string UserDataFolder() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x != nullptr && *x != '\0') base = x;
    else if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') base = std::filesystem::path(h) / ".local/share";
    else base = std::filesystem::temp_directory_path();
    const auto dir = base / "driftwood";
    std::error_code ec;
    // A failure goes into ec and is not reported here; the path is returned either way, and
    // whoever opens a file in it meets the error.
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

// A known name gets its function replaced in place, so a second Run that adds "frameTime" again
// leaves one entry, not two.
void Application::AddReportSection(const std::string& name, ReportSection section) {
    for (auto& [n, s] : App().sections) {
        if (n == name) {
            s = std::move(section);
            return;
        }
    }
    App().sections.emplace_back(name, std::move(section));
}

const RunOptions& Application::Options() { return App().options; }

CallbackList<>& Application::Quitting() { return App().quitting; }
CallbackList<>& Application::GoingToBackground() { return App().background; }
void Application::NotifyGoingToBackground() { App().background.Invoke(); }
// Only sets a flag that the loop tests between frames. Set while the first scene loads, it ends
// the run with no frame drawn.
void Application::Quit() { App().quit = true; }

// Fills in the fixed entries, then calls each section in the order it was added. A section that
// reuses a fixed name such as "frames" replaces that entry.
nlohmann::json Application::MakeReport(const Engine& engine, long long frames) {
    nlohmann::json r;
    r["scene"] = engine.ActiveSceneName();
    r["frames"] = frames;
    r["time"] = Time::SinceStart();
    r["realtime"] = Time::RealSinceStartup();
    // Counted before the sections run, so what they log is not included.
    r["log"] = {{"info", Log::Count(LogLevel::Info)},
                {"warning", Log::Count(LogLevel::Warning)},
                {"error", Log::Count(LogLevel::Error)}};
    r["objects"] = engine.ObjectCount();
    for (auto& [name, section] : App().sections) {
        try {
            r[name] = section();
        } catch (const std::exception& e) {
            // One failing section becomes null, and the rest of the report is still written.
            r[name] = nullptr;
            Log::Error("Report section '{0}' failed: {1}", name, e.what());
        }
    }
    return r;
}

// Skips argv[0], so argc must be at least 1. Help has exit code 0 and goes to standard output; a
// bad command line goes to standard error.
int Application::Main(int argc, char** argv, const GameSetup& setup) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return Run(*parsed.options, setup);
}

int Application::Run(const RunOptions& options, const GameSetup& setup) {
    AppState& app = App();
    app.options = options;
    app.quit = false;
    Screen::SetRequestedSize(options.width, options.height);
    StopSignals signals;

    if (!options.assetsDir.empty()) Resources::SetRoot(options.assetsDir);
    if (!std::filesystem::is_directory(Resources::Root())) {
        std::cerr << "driftwood: the assets folder " << Resources::Root() << " does not exist\n";
        return 2;
    }
    Log::SetDebug(options.debugLog);
    Log::SetFile((std::filesystem::path(UserDataFolder()) / "driftwood.log").string());
    // The game's settings are read before anything needs them, in headless runs too,
    // so a broken file stops the run at once with its name.
    KeyBindings bindings;
    try {
        if (!setup.layerNamesFile.empty()) LoadLayerNames(setup.layerNamesFile);
        if (!setup.keyBindingsFile.empty()) bindings = LoadKeyBindings(setup.keyBindingsFile);
    } catch (const ResourceError& e) {
        std::cerr << "driftwood: " << e.what() << "\n";
        return 2;
    }
    Random::Seed(options.seed.value_or(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count())));

    std::vector<ScriptEvent> script;
    ScriptedKeys scriptedKeys(bindings);
    if (!options.inputFile.empty()) {
        try {
            script = LoadInputScript(options.inputFile);
            CheckInputNames(script, KnownInputNames(bindings), options.inputFile);
        } catch (const InputScriptError& e) {
            std::cerr << "driftwood: " << e.what() << "\n";
            return 2;
        }
    }

    const std::string prefsPath = !options.prefsFile.empty()
                                      ? options.prefsFile
                                      : (std::filesystem::path(UserDataFolder()) / "prefs.sqlite").string();
    Prefs::Open(prefsPath);
    // Nobody hears a headless run: no sound device, so no sound is ever made ready to play.
    Audio::SetDeviceAllowed(!options.headless);

    // The scene goes before the store closes: what it writes while torn down is kept.
    std::optional<Engine> running(std::in_place);
    AdService& ads = AdService::Get();
    ads.Reset();
    ParseAdEnding(options.adResult, ads.ending);  // the command line checked the word
    ads.Attach(*running);
    const auto finish = [&](int code) {
        ads.Reset();
        running.reset();
        app.quitting.Clear();
        app.background.Clear();
        Prefs::Close();
        return code;
    };
    Engine& engine = *running;
    // A game without a build list has no scenes to start in; a broken one stops the run.
    if (Resources::Exists(kBuildListFile)) {
        try {
            engine.SetBuildList(SceneFile::ReadBuildList(kBuildListFile));
        } catch (const LoadError& e) {
            std::cerr << "driftwood: " << e.what() << "\n";
            return finish(2);
        }
    }
    const std::string first = !options.scene.empty()              ? options.scene
                              : !engine.BuildList().empty() ? engine.BuildList().front()
                                                                  : std::string();
    if (first.empty() || !engine.GetSceneByName(first).valid) {
        std::cerr << "driftwood: no scene named '" << first << "' in assets/scenes\n";
        return finish(2);
    }

    std::unique_ptr<SdlFrontEnd> front;
    const bool wantsDrawing = !options.headless || !options.screenshotFile.empty();
    if (wantsDrawing) {
        SurfaceOptions surface;
        surface.width = options.width;
        surface.height = options.height;
        surface.offscreen = options.headless;
        surface.title = setup.title;
        front = SdlFrontEnd::Create(surface);
        if (front) {
            // The command line wins over the player's saved choice.
            front->SetRenderScale(options.renderScale ? *options.renderScale
                                                      : SavedRenderScale());
            app.front = front.get();
            AddReportSection("frameTime", []() -> nlohmann::json {
                // Frame times of the drawn frames (none in a run that draws nothing).
                const SdlFrontEnd* live = App().front;
                if (live == nullptr) return nullptr;
                const FrameTimeSummary run = const_cast<SdlFrontEnd*>(live)->Gui().overlay.Times().Run();
                return {{"frames", run.frames}, {"meanMs", run.meanMs}, {"worst1PercentMs", run.worst1PercentMs},
                        {"renderScale", live->RenderScale()}};
            });
            front->SetKeyBindings(std::move(bindings));
            front->onGoingToBackground = [] { Application::NotifyGoingToBackground(); };
        }
        if (!front && !options.screenshotFile.empty()) {
            std::cerr << "driftwood: screenshots are not available (no renderer could start)\n";
            return finish(1);
        }
        if (!front && !options.headless) {
            std::cerr << "driftwood: no window could be opened; running headless\n";
        }
    }

    try {
        engine.LoadSceneNow(first);
        if (!setup.keptTemplate.empty()) {
            const Template kept = Template::Load(setup.keptTemplate);
            if (kept) engine.KeepAcrossScenes(engine.Instantiate(kept));
        }
    } catch (const std::exception& e) {
        std::cerr << "driftwood: " << e.what() << "\n";  // names the file and the object
        app.front = nullptr;
        front.reset();
        return finish(2);
    }

    size_t nextEvent = 0;
    long long frames = 0;
    auto last = std::chrono::steady_clock::now();
    while (!app.quit && StopSignals::Received() == 0 && (options.frames < 0 || frames < options.frames)) {
        if (front && !front->PumpEvents()) break;
        scriptedKeys.LetGo();
        while (nextEvent < script.size() && script[nextEvent].frame <= frames + 1) {
            ApplyEvent(script[nextEvent++], scriptedKeys);
        }
        double dt;
        if (options.frameDt > 0) {
            dt = options.frameDt;
        } else {
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
            if (dt <= 0) dt = 1e-4;
        }
        engine.Frame(dt);
        ++frames;
        if (!front && options.frameDt <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }

    const int signal = StopSignals::Received();
    if (signal != 0) Log::Info("Stopping after frame {0}: {1} received", frames, signal == SIGINT ? "SIGINT" : "SIGTERM");
    app.quitting.Invoke();

    int code = signal != 0 ? 128 + signal : 0;
    if (front && !options.screenshotFile.empty() && !front->Screenshot(options.screenshotFile)) code = 1;
    if (!options.reportFile.empty() && !WriteReport(options.reportFile, MakeReport(engine, frames))) {
        std::cerr << "driftwood: cannot write the report " << options.reportFile << " (is the disk full?)\n";
        code = 1;
    }
    app.front = nullptr;
    front.reset();
    return finish(code);
}

}  // namespace engine
