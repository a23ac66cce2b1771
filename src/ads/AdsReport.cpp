// The run report's view of the consent question and the advertising: whether the
// question was shown and answered, what the service was sent and shows, and the
// time scale the game runs at.
#include "ads/Ads.h"
#include "ads/Consent.h"
#include "core/GamePause.h"
#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

namespace ads {
namespace {

nlohmann::json AdsSection() {
    const engine::AdService& service = engine::AdService::Get();
    nlohmann::json consent = nlohmann::json::array();
    for (const engine::AdMetadata& m : service.SentMetadata()) {
        consent.push_back({{"category", m.category}, {"key", m.key}, {"value", m.value}});
    }
    nlohmann::json section = {{"consentAnswered", GDPRManager::GDPRWindowIsViewed()},
                              {"consentSent", consent},
                              {"serviceStarted", service.IsInitialized()},
                              {"showing", service.Showing() ? service.ShowingPlacement() : std::string()},
                              {"timeScale", engine::Time::Scale()}};
    if (const GDPRManager* m = GDPRManager::Existing()) section["consentShown"] = m->Shown();
    if (const AdController* c = AdController::Existing()) section["interstitialsShown"] = c->interstitialsShown;
    if (const core::GamePause* pause = services::Get<core::GamePause>()) section["heldByAdvert"] = pause->Holds(core::PauseReason::Advert);
    return section;
}

const bool registered = [] {
    engine::Application::AddReportSection("ads", AdsSection);
    return true;
}();

}  // namespace
}  // namespace ads
