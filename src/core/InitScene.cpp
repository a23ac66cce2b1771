/*
 * Instantiates the entries of the templates field in list order when the component is created,
 * logging an empty entry by its index and going on with the rest.
 */
#include "core/InitScene.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"

namespace core {

ENGINE_COMPONENT(InitScene, "InitScene") { c.Field("templates", &InitScene::templates); }

void InitScene::OnCreate() {
    engine::Engine& e = engine::Engine::Get();
    for (size_t i = 0; i < templates.size(); ++i) {
        if (!templates[i]) {
            engine::Log::ErrorAt(this, "No template at {0} of the list", i);
            continue;
        }
        e.Instantiate(templates[i]);
    }
}

}  // namespace core
