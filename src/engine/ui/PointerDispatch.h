#pragma once
// Finding the object that handles a pointer event and calling its handlers.

#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerEvent.h"

#include <exception>
#include <vector>

namespace engine::ui {

// The object, from `start` up through its ancestors, with an active, enabled
// component implementing H; null when none.
template <typename H>
SceneObject* FindHandler(SceneObject* start) {
    for (Transform* t = start != nullptr ? &start->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetSceneObject().Components()) {
            if (!c->IsDestroyRequested() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) {
                return &t->GetSceneObject();
            }
        }
    }
    return nullptr;
}

// Calls `call` on each active, enabled H of `target`, in component order, until
// one marks the event used. A throwing handler is logged and skipped.
template <typename H, typename Call>
void Send(SceneObject* target, PointerEvent& e, Call call) {
    e.used = false;
    if (target == nullptr) return;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components()) {
        if (dynamic_cast<H*>(c.get()) != nullptr) handlers.emplace_back(c.get());
    }
    for (const Ref<Component>& r : handlers) {
        Component* c = r.Get();
        if (c == nullptr || c->IsDestroyRequested() || !c->IsActiveAndEnabled()) continue;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& ex) {
            Log::ErrorAt(c, "{0}", ex.what());
        }
        if (e.used) break;
    }
}

}  // namespace engine::ui
