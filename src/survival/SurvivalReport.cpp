// The run report's view of the player's survival: the lowest each vital fell to
// over the run, and where the body is in the water.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "survival/PlayerData.h"
#include "survival/SwimmingController.h"
#include "survival/UnderwaterCamera.h"

#include <nlohmann/json.hpp>

namespace survival {
namespace {

nlohmann::json SurvivalSection() {
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    nlohmann::json section = nlohmann::json::object();
    // Looked up, not through Instance: the report must not make anything.
    if (const PlayerData* vitals = e.FindFirst<PlayerData>(true)) {
        const records::VitalValues& low = vitals->Lowest();
        section["lowest"] = {{"health", low.health},
                             {"energy", low.energy},
                             {"fullness", low.fulness},
                             {"oxygen", low.oxygen},
                             {"water", low.water}};
    }
    if (const SwimmingController* swim = e.FindFirst<SwimmingController>(true)) {
        section["water"] = {{"inWater", swim->inWater},
                            {"isSlowed", swim->isSlowed},
                            {"isSwimming", swim->isSwimming},
                            {"isDiving", swim->isDiving}};
        if (const UnderwaterCamera* view = e.FindFirst<UnderwaterCamera>(true)) section["water"]["headUnder"] = view->isUnder;
    }
    return section;
}

const bool registered = [] {
    engine::Application::AddReportSection("survival", SurvivalSection);
    return true;
}();

}  // namespace
}  // namespace survival
