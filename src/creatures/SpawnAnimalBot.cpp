/*
 * Makes animals at a spawn point, with one try each time the timer runs out. OnFrame goes to
 * ProcessFish or ProcessAnimal by the side of the water level the point lies on; these roll
 * whether to try and for which kind, and Try checks the player's distance, the cap and the point's
 * own animals before making one. Each point keeps its own list, while the static list and its peak
 * are shared and take in land animals only. OnCreate has to find the player first, since Try gives
 * up without one.
 */
#include "creatures/SpawnAnimalBot.h"

#include "creatures/AnimalBotController.h"
#include "creatures/botfish.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/navigation/NavAgent.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/MeshRenderer.h"
#include "services/GameServices.h"

#include <algorithm>

namespace creatures {

ENGINE_COMPONENT(SpawnAnimalBot, "SpawnAnimalBot") {
    c.Field("waterObjectName", &SpawnAnimalBot::waterObjectName);
    c.Field("templateNames", &SpawnAnimalBot::templateNames);
    c.Field("fishTemplateName", &SpawnAnimalBot::fishTemplateName);
    c.Field("dlow", &SpawnAnimalBot::dlow);
    c.Field("dhi", &SpawnAnimalBot::dhi);
    c.Field("max", &SpawnAnimalBot::max, engine::Within(0, 1000));
    c.Field("timer", &SpawnAnimalBot::timer);
    c.Field("randomRange", &SpawnAnimalBot::randomRange);
    c.Method("ProcessAnimal", &SpawnAnimalBot::ProcessAnimal);
    c.Method("ProcessFish", &SpawnAnimalBot::ProcessFish);
}

namespace {
int peak = 0;
}

SpawnAnimalBot::BotList& SpawnAnimalBot::Bots() {
    static BotList shared;
    return shared;
}

int SpawnAnimalBot::PeakBots() { return peak; }

void SpawnAnimalBot::RemoveFrom(BotList& list, const engine::SceneObject* bot) {
    // Entries whose object is gone are dropped on any call, so passing null for `bot` is a plain
    // sweep.
    std::erase_if(list, [bot](const engine::Ref<engine::SceneObject>& r) { return r.Get() == bot || !r; });
}

std::string SpawnAnimalBot::TemplatePath(const std::string& kind) { return "templates/Bots/" + kind; }

void SpawnAnimalBot::OnCreate() {
    engine::Engine& e = engine::Engine::Get();
    if (engine::SceneObject* player = services::Get<services::PlayerBody>()) {
        pl.Reset(&player->GetTransform());
    } else {
        engine::Log::ErrorAt(this, "SpawnBot -> playerObjectName is set wrong.\nmsg:\n{0}", "no player's body in the scene");
    }
    bots.clear();
    // Each loaded scene counts its animals from none.
    Bots().clear();
    peak = 0;
    AnimalBotController::Meetings().clear();
    // The marker is for the scene's authors only.
    if (auto* marker = GetComponent<engine::MeshRenderer>()) e.DestroyImmediate(marker);
    // Without the water object the point keeps isFish false and makes land animals.
    if (engine::SceneObject* surface = e.Find(waterObjectName)) {
        waterLevel = surface->GetTransform().Position().y;
        isFish = GetTransform().Position().y < waterLevel;
    }
}

void SpawnAnimalBot::OnFrame() {
    t += engine::Time::Delta();
    if (t <= timer) return;
    // The time beyond `timer` is dropped, not carried over, so a long frame gives one try and no
    // burst.
    t = 0.0f;
    if (isFish) ProcessFish();
    else ProcessAnimal();
}

void SpawnAnimalBot::ProcessAnimal() {
    // The draw doubles as the chance: with a range of 60 and two names, only 0 and 1 make a try,
    // so about one in 30 timer runs does.
    const int rnd = engine::Random::Range(0, randomRange);
    if (rnd < 0 || rnd >= static_cast<int>(templateNames.size())) return;
    Try(templateNames[static_cast<size_t>(rnd)], false);
}

void SpawnAnimalBot::ProcessFish() {
    // The upper end is left out of the draw, so with 60 it yields 1 to 59 and a fish is tried once
    // in 59 on average.
    if (engine::Random::Range(1, randomRange) != 1) return;
    Try(fishTemplateName, true);
}

void SpawnAnimalBot::Try(const std::string& kind, bool fish) {
    if (!pl) return;
    const glm::vec3 here = GetTransform().Position();
    const float d = glm::distance(pl->Position(), here);
    // Both ends are excluded: with the defaults, 70 fails and 71 passes.
    if (!(dlow < d && d < dhi)) return;
    RemoveFrom(Bots(), nullptr);  // drops what was destroyed some other way
    // Fish are held back by this cap too, although they are never put on the shared list.
    if (static_cast<int>(Bots().size()) >= max) return;
    // Must come before the loop below, which follows each reference without testing it.
    RemoveFrom(bots, nullptr);
    if (!bots.empty()) {
        // Finds the nearest of the point's own animals: one at 5 units ends the try, while a
        // nearest of 9 lets it go on.
        float md = 99999.0f;
        for (const auto& b : bots) {
            const float bd = glm::distance(here, b->GetTransform().Position());
            if (bd > 0.001f) md = std::min(md, bd);
        }
        if (md <= 8.0f) return;
    }
    const engine::Template look = engine::Template::TryLoad(TemplatePath(kind));
    if (!look) return;
    const glm::vec3 at = here + glm::vec3(0.0f, engine::Random::Range(-1.1f, 1.1f), 0.0f);
    const float yaw = static_cast<float>(engine::Random::Range(0, 359));
    engine::SceneObject* made =
        engine::Engine::Get().Instantiate(look, at, glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (made == nullptr) return;
    made->GetTransform().SetParent(&GetTransform(), true);
    made->name = kind;
    // Lifted or sunk past the agent's reach of the mesh, it would walk on through the air or the ground:
    // it starts on the mesh at its spawn point instead.
    if (auto* agent = fish ? nullptr : made->GetComponent<engine::NavAgent>(); agent != nullptr && !agent->IsOnNavMesh()) {
        agent->Warp(here);
    }
    if (auto* animal = made->GetComponent<AnimalBotController>()) animal->parentSpawnPoint.Reset(this);
    // A spawn point the fish already has is kept; only an unset one is filled in.
    if (auto* swimmer = made->GetComponent<botfish>(); swimmer != nullptr && !swimmer->spawnpoint) {
        swimmer->spawnpoint.Reset(&GetTransform());
    }
    bots.emplace_back(made);
    // Fish stay on this point's own list alone, so they neither use up the cap nor raise the peak.
    if (!fish) {
        Bots().emplace_back(made);
        peak = std::max(peak, static_cast<int>(Bots().size()));
    }
}

}  // namespace creatures
