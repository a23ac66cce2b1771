/*
 * Keeps a place peopled by making one pedestrian at a time on a flat ring round the spawner, each
 * facing a random way. OnFrame asks for one on a timer while the zone's flag is up; MakeBot raises
 * botNum, which Lost lowers again.
 */
#include "creatures/Res_Man.h"

#include "creatures/Ai_Man.h"
#include "creatures/PeopleParts.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace creatures {

ENGINE_COMPONENT(Res_Man, "Res_Man") {
    c.Field("bot", &Res_Man::bot);
    c.Field("radius", &Res_Man::radius, engine::Within(0, 1000));
    c.Field("botMax", &Res_Man::botMax, engine::Within(0, 1000));
    c.Field("botNum", &Res_Man::botNum);
    c.Field("botAddDelay", &Res_Man::botAddDelay);
    c.Field("MakeBotArroundPlayer", &Res_Man::MakeBotArroundPlayer);
    c.Method("MakeBot", &Res_Man::MakeBot);
}

void Res_Man::OnFrame() {
    // The flag is tested first, so TimeToMake is not called while the flag is down.
    if (MakeBotArroundPlayer && people::TimeToMake(_t, botAddDelay)) MakeBot();
}

void Res_Man::MakeBot() {
    // The empty test must stay ahead of the draw below, which indexes into `bot`.
    if (!CanMakeBot() || bot.empty()) return;
    ++botNum;
    // The angle is a whole number of radians, as the ring has always been drawn.
    const float k = static_cast<float>(people::Draw(0, 360));
    const engine::Template& which = bot[static_cast<size_t>(people::Draw(0, static_cast<int>(bot.size())))];
    // With radius 20 and k = 0 this is 20 units along +z, at the spawner's own height.
    const glm::vec3 at = GetTransform().Position() +
                         glm::vec3(std::sin(k) * static_cast<float>(radius), 0.0f, std::cos(k) * static_cast<float>(radius));
    const float turn = glm::radians(static_cast<float>(people::Draw(0, 360)));
    engine::SceneObject* man =
        engine::Engine::Get().Instantiate(which, at, glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));
    if (auto* walker = man->GetComponent<Ai_Man>()) walker->res_Man.Reset(this);
}

}  // namespace creatures
