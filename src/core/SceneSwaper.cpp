/*
 * Takes the active scene's build number once, at creation, and counts the next scene from it.
 */
#include "core/SceneSwaper.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace core {

ENGINE_COMPONENT(SceneSwaper, "SceneSwaper") { c.Method("NextScene", &SceneSwaper::NextScene); }

void SceneSwaper::OnCreate() {
    const engine::Scene* scene = engine::Engine::Get().ActiveScene();
    curScene = scene != nullptr ? scene->buildIndex : 0;
}

void SceneSwaper::NextScene() {
    engine::Engine& e = engine::Engine::Get();
    const int next = curScene + 1;
    // With 3 scenes, curScene 1 loads 2, while curScene 2 gives 3, past the end, and loads 0.
    e.LoadScene(next < static_cast<int>(e.BuildList().size()) ? next : 0);
}

}  // namespace core
