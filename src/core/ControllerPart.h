#pragma once
// The jobs that once all lived in the game controller are components of their
// own on the controller's object. Each is reached through its Instance: the
// scene's one, or a new one added to the controller's object.

#include "core/GameController.h"
#include "engine/core/Engine.h"
#include "records/SingleInstance.h"

namespace core {

template <typename T>
T* FindOrAddControllerPart(engine::Ref<T>& cached) {
    return records::FindOrCreateInstance(cached, true, []() -> engine::SceneObject& {
        // The controller's object may still be waiting to wake, as a scene being built has it.
        GameController* gc = engine::Engine::Get().FindFirst<GameController>(true);
        if (gc == nullptr) gc = GameController::Instance();
        return gc->GetSceneObject();
    });
}

}  // namespace core
