// The run report's view of the animals: how many live, of which kinds, where
// they stand, what they do and how far each has gone, and every animal that
// came for the player.
#include "creatures/AnimalBotController.h"
#include "creatures/SpawnAnimalBot.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavAgent.h"
#include "services/GameServices.h"
#include "survival/PlayerData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace creatures {
namespace {

// Scales by 100, rounds and scales back: 3.14159 becomes 314.159, then 314, then 3.14. std::round
// sends halves away from zero, so -0.125 becomes -0.13.
float Rounded(float v) { return std::round(v * 100.0f) / 100.0f; }

// Builds the section in three passes: the animals found in the scene, the meetings kept by
// AnimalBotController, and the spawn points. The report can ask for it with no engine standing;
// Engine::Get() must not be reached then, so the section is a JSON null.
nlohmann::json CreaturesSection() {
    if (!engine::Engine::Exists()) return nullptr;
    const auto all = engine::Engine::Get().FindAll<AnimalBotController>(true);
    nlohmann::json kinds = nlohmann::json::object();
    nlohmann::json animals = nlohmann::json::array();
    int fish = 0;
    // Measured now: an animal's own distance is only as fresh as its last update.
    const engine::SceneObject* player = services::Get<services::PlayerBody>();
    for (const AnimalBotController* a : all) {
        const std::string kind(NameOf(kBotTypeNames, a->type));
        // value() gives 0 for a kind not met yet, so three animals of one kind count 0 + 1, 1 + 1,
        // 2 + 1 and end at 3. A kind with no animals has no key at all.
        kinds[kind] = kinds.value(kind, 0) + 1;
        if (a->type == BotType::Fish) ++fish;
        const glm::vec3 p = a->GetTransform().Position();
        // The agent is optional: an animal without one is reported as off the mesh. In the same
        // way toPlayer is null, not 0, when there is no player body, so a missing player can't be
        // read as an animal standing on top of them.
        const auto* agent = a->GetComponent<engine::NavAgent>();
        animals.push_back({{"name", a->Name()},
                           {"type", kind},
                           {"state", std::string(NameOf(kBotStateNames, a->state))},
                           {"temper", std::string(NameOf(kBotAggressivenessNames, a->isAggressive))},
                           {"health", a->healthCurrent},
                           {"position", {Rounded(p.x), Rounded(p.y), Rounded(p.z)}},
                           {"onNavMesh", agent != nullptr && agent->IsOnNavMesh()},
                           {"travelled", Rounded(a->travelled)},
                           {"toPlayer", player != nullptr ? nlohmann::json(Rounded(glm::distance(p, player->GetTransform().Position())))
                                                          : nlohmann::json(nullptr)},
                           {"nearest", Rounded(a->nearest)}});
    }
    // Every animal that came for the player over the run, gone or not.
    nlohmann::json met = nlohmann::json::array();
    for (const AnimalBotController::Meeting& m : AnimalBotController::Meetings()) {
        met.push_back({{"type", std::string(NameOf(kBotTypeNames, m.type))},
                       {"nearest", Rounded(m.nearest)},
                       {"bites", m.bites},
                       {"healthTaken", m.healthTaken},
                       {"killed", m.killed}});
    }
    const auto points = engine::Engine::Get().FindAll<SpawnAnimalBot>(true);
    int cap = 0, landPoints = 0, waterPoints = 0;
    for (const SpawnAnimalBot* s : points) {
        // The largest limit of any single point, not their sum: points with max 5, 8 and 3 give a
        // cap of 8. Fish points count toward it too, and no points at all leave 0.
        cap = std::max(cap, s->max);
        (s->IsFish() ? waterPoints : landPoints) += 1;
    }
    nlohmann::json killed = nlohmann::json::object();
    if (const auto* vitals = services::Get<survival::PlayerData>()) {
        // The counter's keys are cast back to BotType to find their names. Kinds with a count of
        // zero are left out, and without PlayerData the object stays empty.
        for (const auto& [kind, count] : vitals->counterKilled) {
            if (count > 0) killed[std::string(NameOf(kBotTypeNames, static_cast<BotType>(kind)))] = count;
        }
    }
    // count and fish come from the loop over the scene, while land and peakLand are read from the
    // spawners' own record, so the two sources are worked out separately.
    return {{"count", all.size()},
            {"killed", killed},
            {"land", SpawnAnimalBot::Bots().size()},
            {"peakLand", SpawnAnimalBot::PeakBots()},
            {"cap", cap},
            {"fish", fish},
            {"kinds", kinds},
            {"landSpawnPoints", landPoints},
            {"waterSpawnPoints", waterPoints},
            {"animals", animals},
            {"met", met}};
}

// Runs while the program's globals are initialised, before the report is written; the bool exists
// only to give the lambda a variable to initialise.
const bool registered = [] {
    engine::Application::AddReportSection("creatures", CreaturesSection);
    return true;
}();

}  // namespace
}  // namespace creatures
