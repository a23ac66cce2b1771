/*
 * Turns any contact with the trigger into a scene change: the collider is not examined, so
 * whatever enters loads `level`.
 */
#include "core/LoadScene.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace core {

ENGINE_COMPONENT(LoadScene, "LoadScene") { c.Field("level", &LoadScene::level); }

void LoadScene::OnTriggerEnter(engine::Collider&) {
    engine::Log::Info("Loading Level");
    engine::Engine::Get().LoadScene(level);
}

}  // namespace core
