/*
 * Looks the scene name up before asking for the load, so an unknown name ends in a logged error
 * and no load request.
 */
#include "core/SceneLoader.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace core {

ENGINE_COMPONENT(SceneLoader, "SceneLoader") { c.Field("sceneNameToLoad", &SceneLoader::sceneNameToLoad); }

void SceneLoader::OnFirstFrame() {
    engine::Engine& e = engine::Engine::Get();
    if (!e.GetSceneByName(sceneNameToLoad).IsValid()) {
        engine::Log::ErrorAt(this, "No scene '{0}' to load", sceneNameToLoad);
        return;
    }
    e.LoadScene(sceneNameToLoad);
}

}  // namespace core
