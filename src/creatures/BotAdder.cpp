/*
 * Makes people from a template around its own position, either in one try on the first frame or
 * again and again on a timer. Both ways end in MakeBot, which asks the alarm first and makes
 * nobody without its consent.
 */
#include "creatures/BotAdder.h"

#include "core/Alarm.h"
#include "creatures/PeopleParts.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Engine.h"

#include <glm/gtc/quaternion.hpp>

namespace creatures {

ENGINE_COMPONENT(BotAdder, "BotAdder") {
    c.Field("bot", &BotAdder::bot);
    c.Field("radius", &BotAdder::radius, engine::AtLeast(0));
    c.Field("botTimeDelay", &BotAdder::botTimeDelay);
    c.Field("makeNewBots", &BotAdder::makeNewBots);
    c.Method("MakeBot", &BotAdder::MakeBot);
}

void BotAdder::OnFirstFrame() {
    if (!makeNewBots) MakeBot();
    else _t = botTimeDelay;
}

void BotAdder::OnFrame() {
    if (makeNewBots && people::TimeToMake(_t, botTimeDelay)) MakeBot();
}

void BotAdder::MakeBot() {
    const core::Alarm* gate = people::TheAlarm();
    if (gate == nullptr || !gate->CanMakeBot() || !bot) return;
    // The two offsets are drawn apart, so the area is a square: with radius 5 a corner lies about
    // 7.1 from the adder.
    const glm::vec3 at = GetTransform().Position() +
                         glm::vec3(people::Draw(-radius, radius), 0.0f, people::Draw(-radius, radius));
    const float turn = glm::radians(static_cast<float>(people::Draw(0, 360)));
    engine::Engine::Get().Instantiate(bot, at, glm::angleAxis(turn, glm::vec3(0.0f, 1.0f, 0.0f)));
}

}  // namespace creatures
