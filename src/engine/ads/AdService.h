#pragma once
// A local stand-in for an outside advertising service: placements that are ready
// once the service is started, a show call that covers the screen with a
// placeholder for a few seconds of real time and then reports how it ended, and
// the consent metadata it was sent. A phone build puts the real service behind
// the same calls.

#include "engine/core/Engine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// As the service reports it.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

// How a shown advertisement ends when the player leaves it alone (tests ask for the others).
enum class AdEnding { Finish, Skip, Fail };
// "finish", "skip", "fail"; false for another word.
bool ParseAdEnding(std::string_view word, AdEnding& out);

struct AdMetadata {
    std::string category;
    std::string key;    // "" for a record without a value
    std::string value;
};

class AdService : public EngineSystem {
public:
    using Finished = std::function<void(AdShowResult)>;

    // The name of the placeholder's close control (an input file may press it).
    static constexpr std::string_view kCloseControl = "BtnCloseAd";

    static AdService& Get();

    void Initialize(std::string gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }

    // Started and showing nothing: every placement has content then.
    bool IsReady(std::string_view placement) const;
    // Shows the placement's content; `finished` hears the result on a later frame
    // (a placement that is not ready fails at once).
    void Show(std::string placement, Finished finished);
    bool Showing() const { return showing_; }
    const std::string& ShowingPlacement() const { return placement_; }
    // Seconds of real time the placeholder stays before it ends by itself.
    double showSeconds = 5.0;
    AdEnding ending = AdEnding::Finish;
    // The close control: skipped before the end.
    void Close();

    void SendMetadata(AdMetadata record);
    const std::vector<AdMetadata>& SentMetadata() const { return metadata_; }

    // Real time goes by (each frame, through the engine it is attached to).
    void Update(double realSeconds);
    void Attach(Engine& engine);
    void Detach();
    void AfterLateFrame() override;

    // Back to a service never started (a new run, a test).
    void Reset();

private:
    void End(AdShowResult result);
    void Draw();

    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    bool showing_ = false;
    std::string placement_;
    double shownFor_ = 0.0;
    Finished finished_;
    int drawHook_ = 0;
    int closeControl_ = 0;
    std::vector<AdMetadata> metadata_;
    Engine* attached_ = nullptr;
};

}  // namespace engine
