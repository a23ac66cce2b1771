/*
 * Runs one placeholder show at a time and reports its end through a callback. Show stores the
 * handler and puts up the modal and its close control; AfterLateFrame passes real time to Update,
 * which ends the show when its time is up, while Close ends it early. Both finish in End. Nothing
 * here advances the time by itself until Attach has registered the service with an engine.
 */
#include "engine/ads/AdService.h"

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/ImmediateGui.h"

#include <imgui.h>

#include <cmath>

namespace engine {

bool ParseAdEnding(std::string_view word, AdEnding& out) {
    // An unknown word leaves out as it was.
    if (word == "finish") out = AdEnding::Finish;
    else if (word == "skip") out = AdEnding::Skip;
    else if (word == "fail") out = AdEnding::Fail;
    else return false;
    return true;
}

AdService& AdService::Get() {
    static AdService service;
    return service;
}

void AdService::Initialize(std::string gameId, bool testMode) {
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    // A repeated call replaces the id and the mode but is not logged again.
    if (!initialized_) Log::Info("Advertising started for '{0}'", gameId_);
    initialized_ = true;
}

bool AdService::IsReady(std::string_view placement) const { return initialized_ && !showing_ && !placement.empty(); }

void AdService::Show(std::string placement, Finished finished) {
    // Also taken while another show is running. The handler then runs inside this call, before
    // Show returns.
    if (!IsReady(placement)) {
        if (finished) finished(AdShowResult::Failed);
        return;
    }
    showing_ = true;
    placement_ = std::move(placement);
    shownFor_ = 0.0;
    finished_ = std::move(finished);
    // A failing service covers nothing: it ends on the next frame.
    if (ending == AdEnding::Fail) return;
    drawHook_ = ImmediateGui::AddModal(nullptr, [this] { Draw(); });
    closeControl_ = ImmediateGui::AddControl(nullptr, std::string(kCloseControl), [this] { Close(); });
}

void AdService::Close() {
    // With a Fail ending nothing is on screen to close, and Update reports Failed instead.
    if (showing_ && ending != AdEnding::Fail) End(AdShowResult::Skipped);
}

void AdService::Update(double realSeconds) {
    if (!showing_) return;
    if (ending == AdEnding::Fail) {
        End(AdShowResult::Failed);
        return;
    }
    shownFor_ += realSeconds;
    if (shownFor_ >= showSeconds) End(ending == AdEnding::Skip ? AdShowResult::Skipped : AdShowResult::Finished);
}

void AdService::End(AdShowResult result) {
    // Everything about the old show is cleared before the handler runs: Show refuses while
    // showing_ is set, and a new show stores its own ids and handler, which later clearing would
    // wipe out.
    showing_ = false;
    ImmediateGui::Remove(drawHook_);
    ImmediateGui::RemoveControl(closeControl_);
    drawHook_ = closeControl_ = 0;
    // Taken first: the handler may show the next one.
    Finished finished = std::move(finished_);
    // A moved-from std::function is not guaranteed to be empty.
    finished_ = nullptr;
    if (finished) finished(result);
}

void AdService::SendMetadata(AdMetadata record) { metadata_.push_back(std::move(record)); }

void AdService::Attach(Engine& engine) {
    // Keeps the service registered with one engine at most.
    Detach();
    attached_ = &engine;
    engine.AddSystem(this);
}

void AdService::Detach() {
    if (attached_ != nullptr) attached_->RemoveSystem(this);
    attached_ = nullptr;
}

// Unscaled time keeps the countdown going while game time is slowed or stopped.
void AdService::AfterLateFrame() { Update(Time::UnscaledDelta()); }

// Detaching and removing come first because the fresh service overwrites the engine pointer and
// both ids. A waiting handler is dropped without being called, and showSeconds and ending return
// to their defaults, so set them after this call.
void AdService::Reset() {
    Detach();
    ImmediateGui::Remove(drawHook_);
    ImmediateGui::RemoveControl(closeControl_);
    *this = AdService();
}

void AdService::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.06f, 0.07f, 0.12f, 1.0f));
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("##advertisement", nullptr, flags)) {
        const ImVec2 size = io.DisplaySize;
        const char* kind = placement_ == "rewardedVideo" ? "Rewarded video" : "Advertisement";
        ImGui::SetWindowFontScale(2.0f);
        const ImVec2 title = ImGui::CalcTextSize(kind);
        ImGui::SetCursorPos(ImVec2((size.x - title.x) * 0.5f, size.y * 0.4f));
        ImGui::TextUnformatted(kind);
        ImGui::SetWindowFontScale(1.0f);
        // Rounded up, so 4.2 seconds left reads 5; the max keeps an overrun from showing a
        // negative number.
        const int left = static_cast<int>(std::ceil(std::max(0.0, showSeconds - shownFor_)));
        const std::string line = "A stand-in for the advertising service - ends in " + std::to_string(left) + " s";
        const ImVec2 lineSize = ImGui::CalcTextSize(line.c_str());
        ImGui::SetCursorPos(ImVec2((size.x - lineSize.x) * 0.5f, size.y * 0.4f + title.y + 16.0f));
        ImGui::TextUnformatted(line.c_str());
        ImGui::SetCursorPos(ImVec2(size.x - 110.0f, 20.0f));
        if (ImGui::Button("Close  X", ImVec2(90, 36))) Close();
    }
    // ImGui wants an End for each Begin, even one that returned false, so this stays outside the
    // if.
    ImGui::End();
    ImGui::PopStyleColor();
}

}  // namespace engine
