/*
 * Two kinds of full-screen advert run through one controller, which holds the game while one is up
 * and passes the result to its subscribers and then to the caller's callback. The closing of the
 * consent question starts the advertising service and the repeating timer, both through
 * subscriptions made when the components are created. The controller, the manager and the timer
 * are shared single objects, made on first use. The timer and the status panel learn of adverts
 * through the controller's callback lists, so the controller knows nothing of either.
 */
#include "ads/Ads.h"

#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ads {
namespace {

// Each holds the one shared object of its type. Instance() makes the object if there is none,
// while Existing() may return null and makes nothing.
engine::Ref<AdController> controllerInstance;
engine::Ref<AdManager> managerInstance;
engine::Ref<LoopAd> loopInstance;

// Without a pause service this does nothing, so adverts still run but the game is not held. Each
// hold needs a matching release with the same reason, which ShowHeld provides.
void HoldForAdvert(bool hold) {
    core::GamePause* pause = services::Get<core::GamePause>();
    if (pause == nullptr) return;
    if (hold) pause->Hold(core::PauseReason::Advert);
    else pause->Release(core::PauseReason::Advert);
}

template <typename T>
T& SingleOn(engine::Ref<T>& instance, const char* objectName) {
    if (!instance) {
        T* made = engine::Engine::Get().CreateObject(objectName)->template AddComponent<T>();
        // Construct and OnCreate register the new object themselves, so the instance may already
        // be set when AddComponent returns. The second check keeps that registration.
        if (!instance) instance.Reset(made);
    }
    return *instance;
}

}  // namespace

LIFETIME_CLASS(AdController, lifetime::LifetimeBehaviour);
LIFETIME_CLASS(AdManager, lifetime::LifetimeBehaviour);

// A missing "service" section reads as an empty object and a missing id as an empty string, so
// incomplete settings give blank ids here.
AdInfo AdInfo::FromSettings() {
    AdInfo info;
    const nlohmann::json& ids = Settings().value("service", nlohmann::json::object());
    info.GooglePlayID = ids.value("GooglePlayID", "");
    info.AppStoreID = ids.value("AppStoreID", "");
    return info;
}

// --- the controller

ENGINE_COMPONENT(AdController, "AdController") {
    c.Field("delayBetweenAds", &AdController::delayBetweenAds, engine::FieldRange{0.0, 3600.0});
    c.Method("InitializeADS", &AdController::InitializeADS);
}

AdController& AdController::Instance() { return SingleOn(controllerInstance, "AdController"); }
AdController* AdController::Existing() { return controllerInstance.Get(); }
std::string AdController::StoreId() { return AdManager::GetStoreId(); }

// A second controller destroys itself and returns before subscribing, so the closing consent
// question reaches InitializeADS through the registered controller alone. The callback holds a Ref
// and tests it, because the list can still hold the callback after the controller has gone.
void AdController::Construct() {
    if (controllerInstance && controllerInstance.Get() != this) {
        engine::Engine::Get().Destroy(this);
        return;
    }
    controllerInstance.Reset(this);
    engine::Ref<AdController> self(this);
    closeToken_ = GDPRManager::Instance().onGDPRClose.Add([self] {
        if (self) self->InitializeADS();
    });
}

void AdController::Initialize() { engine::Engine::Get().KeepAcrossScenes(&GetSceneObject()); }

// The check matters for a rejected duplicate: its disposal must not clear the registration of the
// controller that stays.
void AdController::Dispose() {
    if (controllerInstance.Get() == this) controllerInstance.Reset();
}

void AdController::InitializeADS() { engine::AdService::Get().Initialize(StoreId(), TestMode); }

// Counts the cool-down up from zero after an interstitial. With the default of 30, interstitials
// are open again on the first frame where the summed time reaches 30 seconds.
void AdController::OnFrame() {
    if (adsIsAvailable) return;
    // Real time: the cool-down runs on while the game is paused.
    currentDelayTime += engine::Time::UnscaledDelta();
    if (currentDelayTime >= delayBetweenAds) {
        adsIsAvailable = true;
        currentDelayTime = 0.0f;
    }
}

void AdController::ShowAd(std::function<void()> callback) { Instance().ShowAdInternal(std::move(callback)); }

void AdController::ShowRewardedAd(std::function<void(ShowResult)> callback) {
    Instance().ShowRewardedAdInternal(std::move(callback));
}

// The hold is released before the result handler runs, so subscribers and the caller's callback
// run without the advert's hold. The release does not depend on the controller: if it was
// destroyed meanwhile, the game is still let go and just the handler is skipped.
void AdController::ShowHeld(std::string_view placement, void (AdController::*finished)(ShowResult)) {
    // Nobody plays who cannot see the game: it waits under the advertisement.
    HoldForAdvert(true);
    engine::Ref<AdController> self(this);
    engine::AdService::Get().Show(std::string(placement), [self, finished](ShowResult result) {
        HoldForAdvert(false);
        if (self) (self.Get()->*finished)(result);
    });
}

// During the cool-down a request is dropped whole: its callback is neither stored nor called, and
// onAdRequest stays silent. An accepted request replaces any callback still pending from an
// earlier one.
void AdController::ShowAdInternal(std::function<void()> callback) {
    if (!adsIsAvailable) return;
    pendingInterstitial_ = std::move(callback);
    onAdRequest.Invoke();
    if (!engine::AdService::Get().IsReady(VideoAd)) return;  // the callback stays pending
    ShowHeld(VideoAd, &AdController::HandleShowResult);
}

// Subscribers hear of every result, but a failed advert goes no further: it starts no cool-down,
// is not counted and leaves the callback pending. The callback is moved out of its member before
// it is called, so the slot is already empty while it runs.
void AdController::HandleShowResult(ShowResult result) {
    onAdShown.Invoke(result);
    if (result == ShowResult::Failed) return;
    adsIsAvailable = false;
    currentDelayTime = 0.0f;
    ++interstitialsShown;
    if (std::function<void()> pending = std::exchange(pendingInterstitial_, nullptr)) pending();
}

// Rewarded videos ignore the cool-down and do not start one. If no video is ready, the callback is
// dropped without being called, although onRewardAdRequest has already fired.
void AdController::ShowRewardedAdInternal(std::function<void(ShowResult)> callback) {
    onRewardAdRequest.Invoke();
    if (!engine::AdService::Get().IsReady(RewardedVideoAd)) return;
    pendingRewarded_ = std::move(callback);
    ShowHeld(RewardedVideoAd, &AdController::HandleRewardedShowResult);
}

void AdController::HandleRewardedShowResult(ShowResult result) {
    onRewardAdShowed.Invoke(result);
    if (result == ShowResult::Failed) engine::Log::Error("Video failed to show");
    if (result == ShowResult::Skipped) engine::Log::Warning("The player skipped the video - DO NOT REWARD!");
    // The callback receives failed and skipped results too, so the caller must test for Finished
    // before giving a reward. Emptying the member first lets the callback ask for another video
    // without its new callback being lost.
    if (auto pending = std::exchange(pendingRewarded_, nullptr)) pending(result);
}

// --- the manager

ENGINE_COMPONENT(AdManager, "AdManager") { c.Method("RequestPermissions", &AdManager::RequestPermissions); }

AdManager& AdManager::Instance() { return SingleOn(managerInstance, "AdManager"); }
std::string AdManager::GetStoreId() { return Instance().adInfo.GooglePlayID; }

// The first manager registers itself. A later one still loads its settings here and is removed
// when its RequestPermissions is called.
void AdManager::Construct() {
    if (!managerInstance) managerInstance.Reset(this);
    adInfo = AdInfo::FromSettings();
    androidPermissionsList = PermissionsList::FromSettings();
}

void AdManager::Initialize() { engine::Engine::Get().KeepAcrossScenes(&GetSceneObject()); }

void AdManager::RequestPermissions() {
    if (managerInstance && managerInstance.Get() != this) {
        engine::Engine::Get().Destroy(this);
        return;
    }
    for (const PermissionsList::Entry& e : androidPermissionsList.permissionInfos) {
        if (e.enable) AndroidPermissions::RequestPermission(e.permissionInfo.GetPermission());
    }
    AdController::Instance().InitializeADS();
}

// --- the loop

ENGINE_COMPONENT(LoopAd, "LoopAd") {
    c.Field("upcomingTime", &LoopAd::upcomingTime, engine::FieldRange{1.0, 86400.0});
    c.Method("Play", &LoopAd::PlayLoop);
    c.Method("Pause", &LoopAd::PauseLoop);
    c.Method("ResetTimer", &LoopAd::ResetLoopTimer);
}

LoopAd& LoopAd::Instance() { return SingleOn(loopInstance, "LoopAd"); }
LoopAd* LoopAd::Existing() { return loopInstance.Get(); }
void LoopAd::Play() { Instance().isStopped = false; }
void LoopAd::Pause() { Instance().isStopped = true; }
void LoopAd::ResetTimer() { Instance().currentTime = 0.0f; }

// The timer stands still until the consent question closes, or until Play is called.
void LoopAd::OnCreate() {
    if (!loopInstance) loopInstance.Reset(this);
    isStopped = true;
    engine::Ref<LoopAd> self(this);
    GDPRManager::Instance().onGDPRClose.Add([self] {
        if (self) self->StartUp();
    });
}

void LoopAd::OnDestroy() {
    if (loopInstance.Get() == this) loopInstance.Reset();
}

// The consent question can close more than once. Each time the timer is set going again, but
// started_ keeps the subscriptions below from being added twice.
void LoopAd::StartUp() {
    isStopped = false;
    if (started_) return;
    started_ = true;
    AdController& c = AdController::Instance();
    engine::Ref<LoopAd> self(this);
    const auto held = [self] {
        if (self) self->pauseWhileAds = true;
    };
    c.onAdRequest.Add(held);
    c.onRewardAdRequest.Add(held);
    // After an interstitial the next wait starts from zero. A rewarded video only suspends the
    // timer: at 42 of 60 seconds it goes on from 42.
    c.onAdShown.Add([self](ShowResult) {
        if (!self) return;
        self->currentTime = 0.0f;
        self->selfStopped = self->pauseWhileAds = false;
    });
    c.onRewardAdShowed.Add([self](ShowResult) {
        if (self) self->selfStopped = self->pauseWhileAds = false;  // the timer keeps its value
    });
}

void LoopAd::OnFrame() {
    if (Stopped()) return;
    currentTime += engine::Time::UnscaledDelta();
    if (currentTime >= upcomingTime) {
        // Set before the request because the onAdShown handler clears it. Set afterwards, it would
        // undo that clearing if the result arrived within the call, and the timer would stay
        // stopped.
        selfStopped = true;
        AdController::ShowAd();
    }
}

// --- the reward button

ENGINE_COMPONENT(RewardButton, "RewardButton") {
    c.Field("onSuccess", &RewardButton::onSuccess);
    c.Method("ShowRewardedVideo", &RewardButton::ShowRewardedVideo);
}

void RewardButton::ShowRewardedVideo() {
    engine::Ref<RewardButton> self(this);
    AdController::ShowRewardedAd([self](ShowResult result) {
        if (result == ShowResult::Finished && self) self->onSuccess.Invoke();
    });
}

// --- the status panel and its notices

ENGINE_COMPONENT(AdvertisementsNotification, "AdvertisementsNotification") {
    c.Field("notificationBackground", &AdvertisementsNotification::notificationBackground);
    c.Field("body", &AdvertisementsNotification::body);
    c.Field("lifeTime", &AdvertisementsNotification::lifeTime);
    c.Method("CloseNotification", &AdvertisementsNotification::CloseNotification);
}

void AdvertisementsNotification::CloseNotification() {
    if (templateUsage) templateUsage->Forget(*this);
    engine::Engine::Get().Destroy(&GetSceneObject());
}

// The notice is opaque until its last second, then fades with the time left: at 0.4 seconds alpha
// is 0.4. It closes itself at zero.
void AdvertisementsNotification::OnFrame() {
    lifeTime -= engine::Time::Delta();
    if (notificationBackground) notificationBackground->alpha = std::clamp(lifeTime, 0.0f, 1.0f);
    if (lifeTime <= 0.0f) CloseNotification();
}

ENGINE_COMPONENT(TemplateUsage, "TemplateUsage") {
    c.Field("notification", &TemplateUsage::notification);
    c.Field("notificationGroup", &TemplateUsage::notificationGroup);
    c.Field("timerBar", &TemplateUsage::timerBar);
    c.Field("delayInfo", &TemplateUsage::delayInfo);
    c.Method("InterstitialAd", &TemplateUsage::InterstitialAd);
    c.Method("CreateNotification", static_cast<void (TemplateUsage::*)(const std::string&)>(&TemplateUsage::CreateNotification));
}

void TemplateUsage::OnCreate() {
    AdController& c = AdController::Instance();
    engine::Ref<TemplateUsage> self(this);
    c.onAdShown.Add([self](ShowResult) {
        if (self) self->CreateNotification("Interstitial Ad Shown");
    });
    c.onRewardAdShowed.Add([self](ShowResult) {
        if (self) self->CreateNotification("Rewarded Ad Shown");
    });
    c.onRewardAdRequest.Add([] { engine::Log::Info("RewardAd Request"); });
}

void TemplateUsage::InterstitialAd() { AdController::ShowAd(); }

// Does nothing without a template. The notice is given a reference back to this panel so that
// closing it can take it off the list.
void TemplateUsage::CreateNotification(const std::string& text, float life) {
    if (!notification) return;
    engine::SceneObject* o = engine::Engine::Get().Instantiate(notification, notificationGroup.Get());
    auto* n = o != nullptr ? o->GetComponentInChildren<AdvertisementsNotification>(true) : nullptr;
    if (n == nullptr) return;
    if (n->body) n->body->text = text;
    n->notificationInfo = text;
    n->lifeTime = life;
    n->templateUsage.Reset(this);
    notifications.emplace_back(n);
}

// Also drops entries whose notice is already gone.
void TemplateUsage::Forget(AdvertisementsNotification& n) {
    std::erase_if(notifications, [&](const engine::Ref<AdvertisementsNotification>& r) { return !r || r.Get() == &n; });
}

std::string TemplateUsage::DelayText(const AdController& c) {
    if (c.adsIsAvailable) return "Avalible";
    // The casts cut off fractions, so 12.9 of 30 seconds reads "12/30".
    return std::to_string(static_cast<int>(c.currentDelayTime)) + "/" + std::to_string(static_cast<int>(c.delayBetweenAds));
}

void TemplateUsage::OnFrame() {
    // Dead entries must go first, as the loop below uses each one unchecked. List order becomes
    // sibling order, with the oldest notice at index 0.
    std::erase_if(notifications, [](const engine::Ref<AdvertisementsNotification>& r) { return !r; });
    for (size_t i = 0; i < notifications.size(); ++i) {
        notifications[i]->GetTransform().SetSiblingIndex(static_cast<int>(i));
    }
    // Existing() is used so that showing the panel does not create a timer. The bar fills as the
    // wait passes: 15 of 60 seconds gives 0.25.
    if (LoopAd* loop = LoopAd::Existing(); loop != nullptr && timerBar) {
        timerBar->fillAmount = loop->upcomingTime > 0.0f ? loop->currentTime / loop->upcomingTime : 0.0f;
    }
    if (delayInfo) delayInfo->text = DelayText(AdController::Instance());
}

// --- small parts

ENGINE_COMPONENT(Rotate, "Rotate") { c.Field("speed", &Rotate::speed); }

void Rotate::OnFrame() {
    const float dt = engine::Time::Delta();
    engine::Transform& t = GetTransform();
    // Speed is in degrees per second, applied as x, double on y and reversed on z: 30 turns 3, 6
    // and -3 degrees in 0.1 seconds. Multiplying on the right turns the object about its own axes.
    t.localRotation = t.localRotation * glm::quat(glm::radians(glm::vec3(speed, 2.0f * speed, -speed) * dt));
}

ENGINE_COMPONENT(LoadScene, "AdsLoadScene") {
    c.Field("sceneName", &LoadScene::sceneName);
    c.Method("LoadNextScene", &LoadScene::LoadNextScene);
}

void LoadScene::LoadNextScene() { engine::Engine::Get().LoadScene(sceneName); }

}  // namespace ads
