// The run report's view of the sky: the hour on both clocks, the weather and
// whether it rains, so a headless run can tell a storm from a fair day.
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "world/DayNightSurvival.h"
#include "world/Rain.h"
#include "world/Sky.h"
#include "world/SkyWeather.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace world {
namespace {

nlohmann::json SkySection() {
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    nlohmann::json section = nlohmann::json::object();
    if (const DayNightSurvival* cycle = e.FindFirst<DayNightSurvival>()) section["sunAngle"] = cycle->Angle();
    if (const Sky* sky = e.FindFirst<Sky>()) {
        const WeatherLook look = LookOf(sky->Day, sky->Clouds);
        section["hour"] = sky->Cycle.TimeOfDay;
        section["date"] = sky->Cycle.JulianDate;
        section["moonPhase"] = sky->Moon.Phase;
        section["cloudCover"] = look.cloudCover;
        section["darkness"] = look.darkness;
        // Where to look for the sun and the moon: altitude and compass yaw, in degrees.
        auto toward = [&](const engine::SceneObject* body) -> nlohmann::json {
            if (body == nullptr) return nullptr;
            const glm::vec3 d = -body->GetTransform().Forward();
            return {{"altitude", glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f)))},
                    {"yaw", glm::degrees(std::atan2(d.x, d.z))}};
        };
        section["sun"] = toward(sky->SunInstance.Get());
        section["moon"] = toward(sky->MoonInstance.Get());
    }
    if (const SkyWeather* weather = e.FindFirst<SkyWeather>()) {
        for (const auto& [type, name] : engine::EnumNames<SkyWeather::WeatherType>::Get()) {
            if (type == weather->Type) section["weather"] = name;
        }
    }
    if (const Rain* rain = e.FindFirst<Rain>()) section["raining"] = rain->on;
    return section;
}

const bool registered = [] {
    engine::Application::AddReportSection("sky", SkySection);
    return true;
}();

}  // namespace
}  // namespace world
