// The run report's view of the people: who is about, what they do, and the
// alarm's story over the run.
#include "creatures/PeopleWatch.h"

#include "core/Alarm.h"
#include "core/Player.h"
#include "core/PlayerProgress.h"
#include "creatures/Ai_Man.h"
#include "creatures/BotController.h"
#include "creatures/PeopleParts.h"
#include "creatures/Res_Man.h"
#include "creatures/ShootingBotController.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace creatures {

// Registers no fields: the story and the highest level are gathered during the run, not set in a
// scene.
ENGINE_COMPONENT(PeopleWatch, "PeopleWatch") {}

namespace {

float Rounded(float v) { return std::round(v * 100.0f) / 100.0f; }

// The part of an entry that soldiers and gunmen share; the caller adds its own keys to the
// returned object. Someone with no health record reads as 0 health, and toPlayer is -1 when there
// is no player, a value no real distance can take.
nlohmann::json Where(const engine::Component& c) {
    const glm::vec3 p = c.GetTransform().Position();
    const engine::Transform* player = people::PlayerTransform();
    const core::Player* health = c.GetComponent<core::Player>();
    return {{"name", c.GetSceneObject().name},
            {"health", health != nullptr ? health->health : 0},
            {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}},
            {"toPlayer", player != nullptr ? Rounded(glm::distance(p, player->Position())) : -1.0f}};
}

nlohmann::json PeopleSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const engine::Engine& e = engine::Engine::Get();
    const PeopleWatch* watch = e.FindFirst<PeopleWatch>(true);
    const core::Alarm* alarm = services::Get<core::Alarm>();
    // The section needs both the watch, for the story, and the alarm, for the present values. With
    // either one missing the whole section is null rather than half filled.
    if (watch == nullptr || alarm == nullptr) return nullptr;
    nlohmann::json soldiers = nlohmann::json::array(), gunmen = nlohmann::json::array();
    for (const BotController* s : e.FindAll<BotController>(true)) {
        nlohmann::json j = Where(*s);
        j["state"] = s->state;
        j["hunting"] = s->Hunting();
        j["weapon"] = s->Weapon();
        soldiers.push_back(j);
    }
    for (const ShootingBotController* g : e.FindAll<ShootingBotController>(true)) {
        nlohmann::json j = Where(*g);
        j["state"] = g->state;
        j["shots"] = g->Shots();
        gunmen.push_back(j);
    }
    int pedestrians = 0;
    // A pedestrian can still be found in the scene after it is marked removed, so those are passed
    // over and the number covers only the ones still about.
    for (const Ai_Man* p : e.FindAll<Ai_Man>(true)) pedestrians += p->Removed() ? 0 : 1;
    nlohmann::json story = nlohmann::json::array();
    for (const PeopleWatch::Moment& m : watch->Story()) {
        story.push_back({{"frame", m.frame}, {"time", Rounded(m.time)}, {"status", m.status},
                         {"aggroCount", m.aggroCount}, {"hunters", m.hunters}, {"score", m.score}});
    }
    // Only the first spawner found speaks for populating, and the value is false when there is
    // none.
    const Res_Man* spawner = e.FindFirst<Res_Man>(true);
    return {{"status", alarm->status},
            {"highestStatus", watch->HighestAlarm()},
            {"aggroCount", alarm->aggroCount},
            {"hunters", alarm->Hunters()},
            {"time2hide", Rounded(alarm->time2hide)},
            {"pedestrians", pedestrians},
            {"populating", spawner != nullptr && spawner->MakeBotArroundPlayer},
            {"soldiers", soldiers},
            {"gunmen", gunmen},
            {"alarm", story}};
}

// The section is registered whether or not a scene holds a PeopleWatch; that is decided later,
// each time PeopleSection is called.
const bool registered = [] {
    engine::Application::AddReportSection("people", PeopleSection);
    return true;
}();

}  // namespace

// Samples the alarm once a frame, so a change that comes and goes between two samples leaves no
// trace. Without an alarm nothing is recorded, and without player progress the score is taken as
// 0.
void PeopleWatch::OnFrame() {
    const core::Alarm* alarm = people::TheAlarm();
    if (alarm == nullptr) return;
    const core::PlayerProgress* progress = services::Get<core::PlayerProgress>();
    // The braces fill Moment in the order its fields are declared. Moving a field there means
    // moving its value here; aggroCount and hunters, for instance, are both numbers and easily
    // swapped.
    const Moment now{engine::Time::FrameCount(), engine::Time::SinceStart(), alarm->status, alarm->aggroCount,
                     alarm->Hunters(), progress != nullptr ? progress->scores : 0};
    highest_ = std::max(highest_, alarm->status);
    // Moment's comparison leaves out frame and time; with them, each frame would differ and add an
    // entry. If the level goes from 0 to 1 at frame 100 and to 2 at frame 400, with the rest
    // steady, the story holds the first sample and those two. A steadily changing aggroCount adds
    // an entry a frame.
    if (story_.empty() || !(story_.back() == now)) story_.push_back(now);
}

}  // namespace creatures
