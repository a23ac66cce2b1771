#pragma once
// Full-screen advertisements through the advertising service: interstitials
// (placement "video"), at most one per cool-down, optionally on a repeating
// timer, and rewarded videos (placement "rewardedVideo") whose caller rewards
// only a video watched to the end. Nothing starts the service before the consent
// question is answered. While an advertisement covers the screen the game is held.

#include "engine/ads/AdService.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Template.h"
#include "engine/ui/WidgetEvent.h"
#include "lifetime/Lifetime.h"
#include "ads/Consent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace ads {

// The package's objects: copied once into the first scene and kept across scenes.
inline constexpr const char* kPackageTemplate = "templates/ads/Advertising";

using ShowResult = engine::AdShowResult;

struct AdInfo {
    std::string GooglePlayID;  // the service's game id on Android
    std::string AppStoreID;
    static AdInfo FromSettings();
};

class AdController : public lifetime::LifetimeBehaviour {
public:
    static constexpr std::string_view VideoAd = "video";
    static constexpr std::string_view RewardedVideoAd = "rewardedVideo";
    static constexpr bool TestMode = false;

    float delayBetweenAds = 30.0f;
    float currentDelayTime = 0.0f;
    bool adsIsAvailable = true;
    engine::CallbackList<> onAdRequest;
    engine::CallbackList<ShowResult> onAdShown;
    engine::CallbackList<> onRewardAdRequest;
    engine::CallbackList<ShowResult> onRewardAdShowed;

    static AdController& Instance();
    static AdController* Existing();
    static std::string StoreId();
    float LeftTimeToTurnOnAds() const { return delayBetweenAds - currentDelayTime; }

    static void ShowAd(std::function<void()> callback = {});
    static void ShowRewardedAd(std::function<void(ShowResult)> callback);
    void InitializeADS();

    void ShowAdInternal(std::function<void()> callback);
    void ShowRewardedAdInternal(std::function<void(ShowResult)> callback);
    // Interstitials shown to their end (finished or skipped), for the run report.
    int interstitialsShown = 0;

    void Construct() override;
    void Initialize() override;
    void Dispose() override;
    void OnFrame() override;

private:
    void HandleShowResult(ShowResult result);
    void HandleRewardedShowResult(ShowResult result);
    // Shows the placement with the game held until it ends, however it ends.
    void ShowHeld(std::string_view placement, void (AdController::*finished)(ShowResult));

    std::function<void()> pendingInterstitial_;
    std::function<void(ShowResult)> pendingRewarded_;
    int closeToken_ = 0;
};

class AdManager : public lifetime::LifetimeBehaviour {
public:
    AdInfo adInfo;
    PermissionsList androidPermissionsList;

    static AdManager& Instance();
    static std::string GetStoreId();
    void RequestPermissions();

    void Construct() override;
    void Initialize() override;
};

class LoopAd : public engine::Component {
public:
    float upcomingTime = 60.0f;
    float currentTime = 0.0f;

    static LoopAd& Instance();
    static LoopAd* Existing();
    static void Play();
    static void Pause();
    static void ResetTimer();
    // The same, for a scene's buttons.
    void PlayLoop() { Play(); }
    void PauseLoop() { Pause(); }
    void ResetLoopTimer() { ResetTimer(); }
    float LeftTime() const { return upcomingTime - currentTime; }
    bool Stopped() const { return isStopped || selfStopped || pauseWhileAds; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void StartUp();

    bool isStopped = true;
    bool selfStopped = false;
    bool pauseWhileAds = false;
    bool started_ = false;
};

// A button's target: a rewarded video, and onSuccess only for one watched to the end.
class RewardButton : public engine::Component {
public:
    engine::ui::WidgetEvent<> onSuccess;
    void ShowRewardedVideo();
};

class TemplateUsage;

class AdvertisementsNotification : public engine::Component {
public:
    engine::Ref<TemplateUsage> templateUsage;
    engine::Ref<engine::ui::CanvasGroup> notificationBackground;
    engine::Ref<engine::ui::Text> body;
    std::string notificationInfo;
    float lifeTime = 1.0f;

    void CloseNotification();
    void OnFrame() override;
};

// A status panel of the advertising: notices of shown ads, the loop's timer and the cool-down.
class TemplateUsage : public engine::Component {
public:
    engine::Template notification;
    engine::Ref<engine::Transform> notificationGroup;
    engine::Ref<engine::ui::Image> timerBar;
    engine::Ref<engine::ui::Text> delayInfo;
    std::vector<engine::Ref<AdvertisementsNotification>> notifications;

    void InterstitialAd();
    void CreateNotification(const std::string& text) { CreateNotification(text, 25.0f); }
    void CreateNotification(const std::string& text, float lifeTime);
    void Forget(AdvertisementsNotification& n);
    // "Avalible", or the cool-down's seconds out of its length ("12/30").
    static std::string DelayText(const AdController& controller);

    void OnCreate() override;
    void OnFrame() override;
};

class Rotate : public engine::Component {
public:
    float speed = 30.0f;
    void OnFrame() override;
};

// Loads a scene by name (the package's own, for its scenes' buttons).
class LoadScene : public engine::Component {
public:
    std::string sceneName;
    void LoadNextScene();
};

}  // namespace ads
