// The run report's view of the player's survival: the lowest each vital fell to
// over the run, and where the body is in the water.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"
#include "survival/SwimmingController.h"
#include "survival/UnderwaterCamera.h"

#include <nlohmann/json.hpp>

namespace survival {
namespace {

nlohmann::json SurvivalSection() {
    if (!engine::Engine::Exists()) return nullptr;
    nlohmann::json section = nlohmann::json::object();
    if (const PlayerData* vitals = services::Get<PlayerData>()) {
        const records::VitalValues& low = vitals->Lowest();
        section["lowest"] = {{"health", low.health},
                             {"energy", low.energy},
                             {"fullness", low.fulness},
                             {"oxygen", low.oxygen},
                             {"water", low.water}};
    }
    if (const SwimmingController* swim = services::Get<SwimmingController>()) {
        section["water"] = {{"inWater", swim->inWater},
                            {"isSlowed", swim->isSlowed},
                            {"isSwimming", swim->isSwimming},
                            {"isDiving", swim->isDiving}};
        if (const UnderwaterCamera* view = services::Get<UnderwaterCamera>()) section["water"]["headUnder"] = view->isUnder;
    }
    return section;
}

const bool registered = [] {
    engine::Application::AddReportSection("survival", SurvivalSection);
    return true;
}();

}  // namespace
}  // namespace survival
