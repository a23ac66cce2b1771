#include "engine/app/Application.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace engine {
namespace {

struct AppState {
    Application::FrontEndFactory factory;
    Application::PressHandler press;
    std::vector<std::pair<std::string, Application::ReportSection>> sections;
    RunOptions options;
    bool quit = false;
};

AppState& App() {
    static AppState s;
    return s;
}

void ApplyEvent(const ScriptEvent& e) {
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
            break;
        }
        case ScriptEvent::Kind::Button: in.QueueButtonTap(e.name); break;
        case ScriptEvent::Kind::Key: in.QueueKeyTap(e.name); break;
        case ScriptEvent::Kind::Press:
            if (!App().press || !App().press(e.name)) {
                Log::Error("Input: no button on an object named '{0}' to press", e.name);
            }
            break;
    }
}

}  // namespace

std::string UserDataFolder() {
    std::filesystem::path base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x != nullptr && *x != '\0') base = x;
    else if (const char* h = std::getenv("HOME"); h != nullptr && *h != '\0') base = std::filesystem::path(h) / ".local/share";
    else base = std::filesystem::temp_directory_path();
    const auto dir = base / "driftwood";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

void Application::SetFrontEndFactory(FrontEndFactory factory) { App().factory = std::move(factory); }

void Application::SetPressHandler(PressHandler handler) { App().press = std::move(handler); }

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
void Application::Quit() { App().quit = true; }

nlohmann::json Application::MakeReport(const Engine& engine, long long frames) {
    nlohmann::json r;
    r["scene"] = engine.ActiveSceneName();
    r["frames"] = frames;
    r["time"] = Time::SinceStart();
    r["realtime"] = Time::RealSinceStartup();
    r["log"] = {{"info", Log::Count(LogLevel::Info)},
                {"warning", Log::Count(LogLevel::Warning)},
                {"error", Log::Count(LogLevel::Error)}};
    r["objects"] = engine.ObjectCount();
    for (auto& [name, section] : App().sections) {
        try {
            r[name] = section();
        } catch (const std::exception& e) {
            r[name] = nullptr;
            Log::Error("Report section '{0}' failed: {1}", name, e.what());
        }
    }
    return r;
}

int Application::Main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    return Run(*parsed.options);
}

int Application::Run(const RunOptions& options) {
    AppState& app = App();
    app.options = options;
    app.quit = false;

    if (!options.assetsDir.empty()) Resources::SetRoot(options.assetsDir);
    if (!std::filesystem::is_directory(Resources::Root())) {
        std::cerr << "driftwood: the assets folder " << Resources::Root() << " does not exist\n";
        return 2;
    }
    Log::SetFile((std::filesystem::path(UserDataFolder()) / "driftwood.log").string());
    Random::Seed(options.seed.value_or(static_cast<unsigned>(
        std::chrono::steady_clock::now().time_since_epoch().count())));

    std::vector<ScriptEvent> script;
    if (!options.inputFile.empty()) {
        std::ifstream in(options.inputFile);
        if (!in) {
            std::cerr << "driftwood: cannot read the input file " << options.inputFile << "\n";
            return 2;
        }
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            script = ParseInputScript(text, options.inputFile);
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

    Engine engine;
    if (auto build = Resources::LoadJson("scenes/build.json"); build && (*build)["scenes"].is_array()) {
        engine.SetBuildList((*build)["scenes"].get<std::vector<std::string>>());
    }
    const std::string first = !options.scene.empty()              ? options.scene
                              : !engine.BuildList().empty() ? engine.BuildList().front()
                                                                  : std::string();
    if (first.empty() || !engine.GetSceneByName(first).valid) {
        std::cerr << "driftwood: no scene named '" << first << "' in assets/scenes\n";
        return 2;
    }

    std::unique_ptr<FrontEnd> front;
    const bool wantsDrawing = !options.headless || !options.screenshotFile.empty();
    if (wantsDrawing) {
        if (app.factory) front = app.factory(options);
        if (!front && !options.screenshotFile.empty()) {
            std::cerr << "driftwood: screenshots are not available (no renderer could start)\n";
            return 1;
        }
        if (!front && !options.headless) {
            std::cerr << "driftwood: no window could be opened; running headless\n";
        }
    }

    try {
        engine.LoadSceneNow(first);
    } catch (const std::exception& e) {
        std::cerr << "driftwood: " << e.what() << "\n";
        return 1;
    }

    size_t nextEvent = 0;
    long long frames = 0;
    auto last = std::chrono::steady_clock::now();
    while (!app.quit && (options.frames < 0 || frames < options.frames)) {
        if (front && !front->PumpEvents()) break;
        while (nextEvent < script.size() && script[nextEvent].frame <= frames + 1) {
            ApplyEvent(script[nextEvent++]);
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

    int code = 0;
    if (front && !options.screenshotFile.empty() && !front->Screenshot(options.screenshotFile)) code = 1;
    if (!options.reportFile.empty()) {
        std::ofstream out(options.reportFile);
        out << MakeReport(engine, frames).dump(2) << "\n";
        if (!out) {
            std::cerr << "driftwood: cannot write the report " << options.reportFile << "\n";
            code = 1;
        }
    }
    Prefs::Close();
    return code;
}

}  // namespace engine
