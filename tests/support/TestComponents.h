#pragma once
// Small components and helpers shared by the engine and game tests.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <map>
#include <string>
#include <vector>

namespace testing_support {

// Writes every lifecycle call it receives into a shared journal.
class Recorder : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int number = 0;
    float speed = 0.0f;
    std::string text;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<engine::Transform> otherTransform;
    engine::Ref<Recorder> peer;
    std::vector<int> list;

    void Note(const std::string& what) {
        if (journal != nullptr) journal->push_back(label + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

    void Ping() { Note("ping"); }
    void SetNumber(int n) { number = n; Note("number" + std::to_string(n)); }
    void SetSpeed(float s) { speed = s; }
    void SetText(std::string t) { text = std::move(t); }
};

// Silences the log's standard-error echo for the life of a test and counts errors.
class QuietLog {
public:
    QuietLog() {
        engine::Log::SetEchoToStderr(false);
        engine::Log::ResetCounts();
    }
    ~QuietLog() { engine::Log::SetEchoToStderr(true); }
    int Errors() const { return engine::Log::Count(engine::LogLevel::Error); }
    int Warnings() const { return engine::Log::Count(engine::LogLevel::Warning); }
};

// A scratch assets folder for scene and template files; the engine reads from it while alive.
class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    void Write(const std::string& resourcePath, const std::string& text) const;
    const std::string& Folder() const { return folder_; }

private:
    std::string folder_;
    std::string previous_;
};

// A fresh in-memory save of a player past the intro and the tutorial, with the
// game's own assets: the game scene then starts straight into play.
void FreshSavePastTheTutorial();

// Puts the program's layer names back at the end of a test that names its own.
class KeepLayerNames {
public:
    KeepLayerNames();
    ~KeepLayerNames();

private:
    std::map<std::string, int> names_;
};

// Runs n frames of dt seconds each.
void RunFrames(engine::Engine& e, int n, double dt = 1.0 / 60.0);

// The shipped game scene, loaded straight into play (a save in memory that has
// seen the intro and the tutorial) and run for three frames.
class GameSceneInPlay {
public:
    GameSceneInPlay();
    QuietLog log;

private:
    struct Store {
        Store();
    } store_;

public:
    engine::Engine engine;
};

}  // namespace testing_support
