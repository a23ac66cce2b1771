#pragma once
// The one-time consent question before any advertisement: the records that say
// what it asks (read from the advertising settings file), the manager that asks
// once per store and tells who waits for the answer, the phone's alert dialog
// (a plugin outside the game answers it), the desktop dialog drawn with the
// immediate-mode GUI, and the phone's run-time permissions.

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ads {

// The advertising settings file: consent texts, the privacy policy, the service's ids.
inline constexpr std::string_view kSettingsFile = "settings/advertising.json";
// Read once (a missing or broken file is logged and gives empty records).
const nlohmann::json& Settings();

struct GDPRInfo {
    std::string title;
    std::string text;
    std::string privacyPolicy;
    std::array<std::string, 3> buttons{"MORE INFO", "DECLINE", "ACCEPT"};

    static GDPRInfo FromSettings(std::string_view platform);  // "android" or "ios"
    void OpenPolicy() const;
};

// Android's alert-dialog button identifiers.
inline constexpr int kButtonAccept = -1;
inline constexpr int kButtonDecline = -2;
inline constexpr int kButtonMoreInfo = -3;

// An outside address, opened by the platform (never through a shell).
void OpenAddress(const std::string& address);
// Tests and headless runs put their own opener here; empty = the platform's.
void SetAddressOpener(std::function<void(const std::string&)> opener);

class AlertViewAndroid {
public:
    struct Request {
        std::string title;
        std::string privacyPolicy;
        std::string text;
        std::array<std::string, 3> buttons;
    };
    // The alert plugin: shows the strings and calls back with a button identifier.
    // None off a phone.
    using Plugin = std::function<void(const std::vector<std::string>&, std::function<void(int)>)>;
    static void SetPlugin(Plugin plugin);
    static bool Supported();

    // Holds the game and asks through the plugin; `close` runs on accept or decline.
    static void ShowGDPR(const Request& request, std::function<void()> close);
    static void showAlertDialog(const std::vector<std::string>& strings, std::function<void(int)> handler);
    // The answer: sends the consent record, and on accept or decline resumes the game and closes.
    static void ButtonReactGDPR(int id);
};

class GDPRManager : public engine::Component {
public:
    GDPRInfo mainInfoAndroid;
    GDPRInfo mainInfoIOS;  // kept for a phone of the other kind
    engine::CallbackList<> onGDPRClose;

    static GDPRManager& Instance();
    static GDPRManager* Existing();
    static bool GDPRWindowIsViewed();
    const GDPRInfo& ActiveGDPRInfo() const { return mainInfoAndroid; }

    // Runs at once when the question is answered already (in this run or an earlier one).
    int SubscribeClosed(std::function<void()> callback);
    void UnsubscribeClosed(int token) { closed_.Remove(token); }

    void ShowGDPRWindow();
    void CallPrivacyPolicy() const { mainInfoAndroid.OpenPolicy(); }
    void Close();
    bool Shown() const { return shown_; }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    engine::CallbackList<> closed_;
    bool shown_ = false;
};

// The desktop's dialog: a cover over the screen and a small window with the text
// and the three buttons, which answer as the phone's dialog does.
class AlertViewEditor : public engine::Component {
public:
    // The buttons' names, for an input file's `press`, in caption order.
    static constexpr std::array<std::string_view, 3> kControls{"BtnConsentMoreInfo", "BtnConsentDecline",
                                                               "BtnConsentAccept"};
    void ShowGDPR(const GDPRInfo& info, std::function<void()> close);
    bool Drawing() const { return drawHook_ != 0; }
    // A caption's button: the first opens the policy, the others answer.
    void Click(size_t index);

    void OnDestroy() override;

private:
    void Draw();
    void StopDrawing();

    GDPRInfo info_;
    std::function<void()> close_;
    int drawHook_ = 0;
    std::vector<int> controls_;
};

struct PermissionInfo {
    std::string permission;  // the short name: READ_PHONE_STATE
    std::string GetPermission() const { return std::string(kPrefix) + permission; }
    static constexpr std::string_view kPrefix = "android.permission.";
};

struct PermissionsList {
    struct Entry {
        PermissionInfo permissionInfo;
        bool enable = true;
    };
    std::vector<Entry> permissionInfos;
    static PermissionsList FromSettings();
};

class AndroidPermissions {
public:
    static constexpr std::string_view STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr std::string_view NETWORK_STATE_PERMISSION = "android.permission.ACCESS_NETWORK_STATE";
    static constexpr std::string_view WIFI_STATE_PERMISSION = "android.permission.ACCESS_WIFI_STATE";
    static constexpr std::string_view VIBRATE_PERMISSION = "android.permission.VIBRATE";
    static constexpr std::string_view READ_PHONE_STATE_PERMISSION = "android.permission.READ_PHONE_STATE";
    static constexpr std::string_view WRITE_EXTERNAL_STORAGE_PERMISSION = "android.permission.WRITE_EXTERNAL_STORAGE";

    enum class PermissionStatus { Granted = 0, Denied = 1, DeniedForever = 2 };

    // The permissions service of a phone; none elsewhere.
    struct Plugin {
        std::function<bool(const std::string&)> isPermissionGranted;
        // The callback hears each name with its status, when the platform answers.
        std::function<void(const std::vector<std::string>&, std::function<void(const std::string&, PermissionStatus)>)>
            requestPermissionAsync;
    };
    static void SetPlugin(Plugin plugin);

    static PermissionStatus RequestPermission(const std::string& permission);
    static bool CheckPermission(const std::string& permission);
};

}  // namespace ads
