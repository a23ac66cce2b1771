/*
 * Puts the consent question to the player, holds the game while it is open and passes the answer
 * to the advertising service. On its first frame the manager either asks or, when the stored
 * preference says the question is settled, tells its listeners at once. Asking goes to the phone's
 * plugin when one is set and to a drawn window otherwise. Both end in Answer, which sends the
 * record, releases the hold and runs the callback that leads back to GDPRManager::Close. Outside
 * addresses and phone permissions go through functions that can be replaced.
 */
#include "ads/Consent.h"

#include "core/GamePause.h"
#include "core/SaveKeys.h"
#include "engine/ads/AdService.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ImmediateGui.h"
#include "engine/resources/Resources.h"
#include "services/GameServices.h"

#include <SDL.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

namespace ads {
namespace {

// A static inside a function is built on first use, so an opener can be set during start-up
// whatever the order of the static initialisers.
std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

std::string Text(const nlohmann::json& j, std::string_view key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Both dialogs hold and release under the same reason, so the release in Answer undoes the hold of
// whichever one asked.
void HoldForDialog(bool hold) {
    core::GamePause* pause = services::Get<core::GamePause>();
    if (pause == nullptr) return;
    if (hold) pause->Hold(core::PauseReason::Dialog);
    else pause->Release(core::PauseReason::Dialog);
}

// One answer, from either dialog: the consent record goes to the service, and accept
// or decline resume the game and close the question. More information leaves it open.
void Answer(int id, const std::string& policy, const std::function<void()>& close) {
    // Key and value stay empty for any id but accept and decline; accept, -1, sends gdpr, consent,
    // true.
    engine::AdMetadata record{"gdpr", "", ""};
    const bool answered = id == kButtonAccept || id == kButtonDecline;
    if (id == kButtonMoreInfo) OpenAddress(policy);
    if (answered) {
        record.key = "consent";
        record.value = id == kButtonAccept ? "true" : "false";
    }
    // Sent before the question closes, so the service knows the answer as it starts.
    engine::AdService::Get().SendMetadata(record);
    if (!answered) return;
    HoldForDialog(false);
    if (close) close();
}

// The button handler is a static function with no object to carry state, so the open question
// lives here. There is one slot: a second ShowGDPR replaces the request and callback of the first.
struct AndroidAlert {
    AlertViewAndroid::Plugin plugin;
    AlertViewAndroid::Request request;
    std::function<void()> close;
};
AndroidAlert& Alert() {
    static AndroidAlert alert;
    return alert;
}

// The first manager to register keeps this place until it is destroyed.
engine::Ref<GDPRManager> managerInstance;

}  // namespace

const nlohmann::json& Settings() {
    static const nlohmann::json settings = [] {
        std::optional<nlohmann::json> j = engine::Resources::LoadJson(std::string(kSettingsFile));
        if (!j || !j->is_object()) {
            engine::Log::Error("{0}: missing or not an object", kSettingsFile);
            // An empty object and not a null value, because callers use value(), which throws on
            // anything but an object.
            return nlohmann::json::object();
        }
        return *j;
    }();
    return settings;
}

// An unknown platform gives empty texts with the default captions; a text that is missing or not a
// string comes out empty.
GDPRInfo GDPRInfo::FromSettings(std::string_view platform) {
    GDPRInfo info;
    const nlohmann::json& consent = Settings().value("consent", nlohmann::json::object());
    const auto it = consent.find(platform);
    if (it == consent.end() || !it->is_object()) return info;
    info.title = Text(*it, "title");
    info.text = Text(*it, "text");
    info.privacyPolicy = Text(*it, "privacyPolicy");
    // Captions are taken only from a list of exactly three, since their position decides their
    // meaning: more information, decline, accept. An entry that is not a string keeps the default
    // of its place.
    if (const auto b = it->find("buttons"); b != it->end() && b->is_array() && b->size() == 3) {
        for (size_t i = 0; i < 3; ++i) {
            if ((*b)[i].is_string()) info.buttons[i] = (*b)[i].get<std::string>();
        }
    }
    return info;
}

void GDPRInfo::OpenPolicy() const { OpenAddress(privacyPolicy); }

void SetAddressOpener(std::function<void(const std::string&)> opener) { Opener() = std::move(opener); }

// An opener that was set gets every address as it is, ahead of the checks below. The search with
// position 0 can match only at the very start, so a plain http address or one with a leading space
// is refused.
void OpenAddress(const std::string& address) {
    if (Opener()) {
        Opener()(address);
        return;
    }
    // Only an address of the web leaves the game, and a run nobody sees opens nothing.
    if (address.rfind("https://", 0) != 0) {
        engine::Log::Warning("Not opening '{0}': not an https address", address);
        return;
    }
    if (engine::Application::Options().headless) {
        engine::Log::Info("Would open {0}", address);
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) engine::Log::Warning("Cannot open {0}: {1}", address, SDL_GetError());
}

// --- the phone's dialog

void AlertViewAndroid::SetPlugin(Plugin plugin) { Alert().plugin = std::move(plugin); }
bool AlertViewAndroid::Supported() { return static_cast<bool>(Alert().plugin); }

// The request, the callback and the hold must be in place before the plugin is called, because it
// may answer from inside that call and ButtonReactGDPR reads them.
void AlertViewAndroid::ShowGDPR(const Request& request, std::function<void()> close) {
    Alert().request = request;
    Alert().close = std::move(close);
    HoldForDialog(true);
    // The order is title, text, more information, decline, accept; the privacy policy is not shown
    // but kept for the button that opens it.
    showAlertDialog({request.title, request.text, request.buttons[0], request.buttons[1], request.buttons[2]},
                    &AlertViewAndroid::ButtonReactGDPR);
}

void AlertViewAndroid::showAlertDialog(const std::vector<std::string>& strings, std::function<void(int)> handler) {
    if (strings.size() < 3) {
        engine::Log::Error("AlertView requires at least 3 strings");
        return;
    }
    if (!Supported()) {
        engine::Log::Warning("AlertView not supported on this platform");
        return;
    }
    Alert().plugin(strings, [handler = std::move(handler)](int id) {
        engine::Log::Info("Button tapped: {0}", id);
        handler(id);
    });
}

void AlertViewAndroid::ButtonReactGDPR(int id) { Answer(id, Alert().request.privacyPolicy, Alert().close); }

// --- the manager

ENGINE_COMPONENT(GDPRManager, "GDPRManager") {}

GDPRManager& GDPRManager::Instance() {
    if (!managerInstance) {
        GDPRManager* made = engine::Engine::Get().CreateObject("GDPRManager")->AddComponent<GDPRManager>();
        // OnCreate may have registered the new manager already; this covers the case where it has
        // not run yet.
        if (!managerInstance) managerInstance.Reset(made);
    }
    return *managerInstance;
}

GDPRManager* GDPRManager::Existing() { return managerInstance.Get(); }

// Only a stored 1 counts as answered; a store without the key reads as 0, so the question is
// asked.
bool GDPRManager::GDPRWindowIsViewed() { return engine::Prefs::GetInt(core::save_keys::kConsentAnswered, 0) == 1; }

void GDPRManager::OnCreate() {
    if (!managerInstance) managerInstance.Reset(this);
    mainInfoAndroid = GDPRInfo::FromSettings("android");
    mainInfoIOS = GDPRInfo::FromSettings("ios");
}

void GDPRManager::OnDestroy() {
    // A second manager never took the place, so its end must not unregister the first.
    if (managerInstance.Get() == this) managerInstance.Reset();
}

// When the question was settled earlier, onGDPRClose still fires so that its listeners can go on.
// The closed_ list needs no call here, as SubscribeClosed runs late callers directly.
void GDPRManager::OnFirstFrame() {
    if (!GDPRWindowIsViewed()) ShowGDPRWindow();
    else onGDPRClose.Invoke();
}

// With the answer known, the callback runs before this returns and nothing is stored, hence the
// token 0. Otherwise it waits for Close and runs once.
int GDPRManager::SubscribeClosed(std::function<void()> callback) {
    if (GDPRWindowIsViewed()) {
        callback();
        return 0;
    }
    return closed_.Add(std::move(callback));
}

void GDPRManager::ShowGDPRWindow() {
    shown_ = true;
    // The answer may come after the manager is gone, so the callback holds a Ref and tests it
    // instead of using a bare pointer.
    engine::Ref<GDPRManager> self(this);
    auto close = [self] {
        if (self) self->Close();
    };
    if (AlertViewAndroid::Supported()) {
        const GDPRInfo& i = mainInfoAndroid;
        // Request puts the policy before the text, unlike GDPRInfo. Both are strings, so a swap
        // would compile unnoticed.
        AlertViewAndroid::ShowGDPR({i.title, i.privacyPolicy, i.text, i.buttons}, close);
        return;
    }
    // Off the phone no answer could come through its dialog: the desktop's asks instead.
    AlertViewEditor* editor = GetComponentInChildren<AlertViewEditor>(true);
    if (editor == nullptr) editor = engine::Engine::Get().CreateObject("AlertViewEditor")->AddComponent<AlertViewEditor>();
    editor->ShowGDPR(mainInfoAndroid, close);
}

// Decline stores 1 just as accept does: the preference means answered, not agreed, and the choice
// itself goes only to the service. It is written first, so a listener that calls SubscribeClosed
// from its callback runs at once and is not added to the list about to be cleared.
void GDPRManager::Close() {
    engine::Prefs::SetInt(core::save_keys::kConsentAnswered, 1);
    onGDPRClose.Invoke();
    closed_.Invoke();
    closed_.Clear();
}

// --- the desktop's dialog

ENGINE_COMPONENT(AlertViewEditor, "AlertViewEditor") {}

void AlertViewEditor::ShowGDPR(const GDPRInfo& info, std::function<void()> close) {
    info_ = info;
    close_ = std::move(close);
    HoldForDialog(true);
    if (info_.buttons.size() <= 2) {
        engine::Log::Error("Not enought Buttons");
        return;
    }
    // Showing again while open would otherwise leave a second hook and a second set of controls
    // behind.
    StopDrawing();
    drawHook_ = engine::ImmediateGui::AddModal(this, [this] { Draw(); });
    for (size_t i = 0; i < kControls.size(); ++i) {
        controls_.push_back(engine::ImmediateGui::AddControl(this, std::string(kControls[i]), [this, i] { Click(i); }));
    }
}

// Reached from the drawn buttons and from the named controls alike. Index 1 becomes decline, -2,
// and index 2 becomes accept, -1.
void AlertViewEditor::Click(size_t index) {
    if (index >= info_.buttons.size()) return;
    engine::Log::Info("Click :=>: {0}", info_.buttons[index]);
    if (index == 0) {
        // No callback is needed, since Answer returns before using it when the question stays
        // open.
        Answer(kButtonMoreInfo, info_.privacyPolicy, {});
        return;
    }
    // The hook and controls go before the answer, so no further click can arrive through them
    // while the listeners run.
    StopDrawing();
    // The dialog answers as the phone's does: the game resumes (it did not before).
    Answer(index == 1 ? kButtonDecline : kButtonAccept, info_.privacyPolicy, close_);
    // Last, because the answer still reads info_ and close_ of this component.
    engine::Engine::Get().Destroy(this);
}

// Also runs with nothing drawn, on a first show or a second call. The zero is what Drawing()
// tests.
void AlertViewEditor::StopDrawing() {
    engine::ImmediateGui::Remove(drawHook_);
    drawHook_ = 0;
    for (int id : controls_) engine::ImmediateGui::RemoveControl(id);
    controls_.clear();
}

void AlertViewEditor::OnDestroy() { StopDrawing(); }

void AlertViewEditor::Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    const float w = io.DisplaySize.x, h = io.DisplaySize.y;
    const ImGuiWindowFlags still = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // The cover: nothing under it takes a click.
    ImGui::SetNextWindowPos(ImVec2(-5, -5));
    // Starting at -5 and 10 larger, the cover overhangs each edge by 5: a width of 1280 is covered
    // from -5 to 1285.
    ImGui::SetNextWindowSize(ImVec2(w + 10, h + 10));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("##consentCover", nullptr, still);
    ImGui::End();
    // Larger than the phone's 180 x 220 so the whole text fits at a readable size.
    const ImVec2 size(420, 300);
    // Centred only when it appears, so a window the player has dragged stays put. On 1280 x 720 it
    // opens at 430, 210.
    ImGui::SetNextWindowPos(ImVec2(w / 2 - size.x / 2, h / 2 - size.y / 2), ImGuiCond_Appearing);
    ImGui::SetNextWindowSize(size, ImGuiCond_Appearing);
    // Asked for each frame, so the dialog stays in front of the cover.
    ImGui::SetNextWindowFocus();
    if (ImGui::Begin("GDPR Android###consent", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                                                            ImGuiWindowFlags_NoResize)) {
        if (!info_.title.empty()) ImGui::TextUnformatted(info_.title.c_str());
        ImGui::Separator();
        ImGui::PushTextWrapPos(size.x - 16);
        ImGui::TextUnformatted(info_.text.c_str());
        ImGui::PopTextWrapPos();
        // Places the buttons from the bottom up, whatever the length of the text: three rows of 34
        // and a margin of 8 leave 300 - 110 = 190.
        ImGui::SetCursorPosY(size.y - 3 * 34 - 8);
        for (size_t i = 0; i < info_.buttons.size(); ++i) {
            if (ImGui::Button(info_.buttons[i].c_str(), ImVec2(size.x - 16, 28))) {
                Click(i);
                break;  // the click may have closed the dialog
            }
        }
    }
    // ImGui needs End for every Begin, even one that returned false, so it stands outside the if.
    ImGui::End();
}

// --- permissions

namespace {
AndroidPermissions::Plugin& PermissionPlugin() {
    static AndroidPermissions::Plugin plugin;
    return plugin;
}
}  // namespace

// Entries that are not objects are skipped; one without an enable value counts as enabled.
PermissionsList PermissionsList::FromSettings() {
    PermissionsList list;
    const nlohmann::json& all = Settings().value("permissions", nlohmann::json::array());
    if (!all.is_array()) return list;
    for (const nlohmann::json& p : all) {
        if (!p.is_object()) continue;
        Entry e;
        e.permissionInfo.permission = Text(p, "permission");
        e.enable = p.value("enable", true);
        list.permissionInfos.push_back(std::move(e));
    }
    return list;
}

void AndroidPermissions::SetPlugin(Plugin plugin) { PermissionPlugin() = std::move(plugin); }

// Returns the status known at that moment: Denied without a plugin or while the platform has not
// answered, the real status only if the callback ran during the call.
AndroidPermissions::PermissionStatus AndroidPermissions::RequestPermission(const std::string& permission) {
    // Shared with the callback: the platform may answer long after this returns.
    auto status = std::make_shared<PermissionStatus>(PermissionStatus::Denied);
    if (PermissionPlugin().requestPermissionAsync) {
        PermissionPlugin().requestPermissionAsync({permission}, [status](const std::string&, PermissionStatus s) {
            *status = s;
        });
    }
    return *status;
}

bool AndroidPermissions::CheckPermission(const std::string& permission) {
    if (!PermissionPlugin().isPermissionGranted) return true;  // nothing to ask off a phone
    return PermissionPlugin().isPermissionGranted(permission);
}

}  // namespace ads
