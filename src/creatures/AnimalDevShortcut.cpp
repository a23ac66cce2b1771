/*
 * Puts an animal near the player at a key press, in developer runs only. OnFrame maps each key to
 * a kind, a distance and a sideways offset, and Place turns these into a position and heading
 * relative to the player. Without a player or a template nothing happens.
 */
#include "creatures/AnimalDevShortcut.h"

#include "creatures/SpawnAnimalBot.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "services/GameServices.h"

#include <cmath>

namespace creatures {

ENGINE_COMPONENT(AnimalDevShortcut, "AnimalDevShortcut") {
    c.Field("reach", &AnimalDevShortcut::reach);
    c.Field("ahead", &AnimalDevShortcut::ahead);
}

void AnimalDevShortcut::OnFrame() {
    if (!engine::Application::Options().developer) return;
    if (engine::Input::KeyDown("h")) Place("BotBoar", reach, 0.0f, true);
    if (engine::Input::KeyDown("v")) Place("BotBoar", ahead, 1.5f, false);  // M opens the map
    if (engine::Input::KeyDown("n")) Place("BotWolf", ahead, -3.0f, false);
}

void AnimalDevShortcut::Place(const std::string& kind, float forward, float side, bool facing) {
    engine::Engine& e = engine::Engine::Get();
    const engine::SceneObject* player = services::Get<services::PlayerBody>();
    const engine::Template look = engine::Template::TryLoad(SpawnAnimalBot::TemplatePath(kind));
    if (player == nullptr || !look) return;
    const engine::Transform& p = player->GetTransform();
    glm::vec3 f = p.Forward();
    // Flattened so that looking up or down does not shorten the distance. A player looking
    // straight up or down leaves no length to normalize, so +Z stands in.
    f.y = 0.0f;
    if (glm::length(f) < 1e-3f) f = glm::vec3(0.0f, 0.0f, 1.0f);
    f = glm::normalize(f);
    // The forward direction turned a quarter to the right: +Z gives +X. A negative side therefore
    // lies to the player's left.
    const glm::vec3 right(f.z, 0.0f, -f.x);
    // Side on, its shape reads at once; facing the player, it stays in front when it turns on them.
    const float yaw = facing ? glm::degrees(std::atan2(-f.x, -f.z)) : glm::degrees(std::atan2(right.x, right.z));
    // The crowd sets it on the ground.
    engine::SceneObject* made = e.Instantiate(look, p.Position() + f * forward + right * side - glm::vec3(0.0f, 0.8f, 0.0f),
                                              glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (made != nullptr) made->name = kind;
}

}  // namespace creatures
