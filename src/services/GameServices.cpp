/*
 * Holds the scene's shared parts in slots that the modules' steps fill when the component is
 * created. Steps are added during static initialisation and kept sorted by place; creation makes
 * this instance the current one, and wiring then clears it, looks up the named objects and runs
 * the steps. Lookups go through the current instance and give null without one.
 */
#include "services/GameServices.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "services/ObjectNames.h"

#include <algorithm>

namespace services {
namespace {

struct Step {
    WiringStep step;
    const char* owner;
    GameServices::WiringFn fn;
};

// Local to the function because other source files add steps from their static initialisers, which
// may run before a namespace-level vector here would be constructed.
std::vector<Step>& Steps() {
    static std::vector<Step> steps;
    return steps;
}

engine::Ref<GameServices>& CurrentRef() {
    static engine::Ref<GameServices> current;
    return current;
}

}  // namespace

ENGINE_COMPONENT(GameServices, "GameServices") {}

GameServices* GameServices::Current() { return CurrentRef().Get(); }

size_t GameServices::NextSlot() {
    static size_t next = 0;
    return next++;
}

bool GameServices::AddStep(WiringStep step, const char* owner, WiringFn fn) {
    std::vector<Step>& steps = Steps();
    // Kept in the written order; steps of one place keep the order they were added in.
    const auto at = std::upper_bound(steps.begin(), steps.end(), step,
                                     [](WiringStep s, const Step& other) { return s < other.step; });
    // With places 0, 2, 2 present, another 2 goes in at index 3 and a 1 at index 1.
    steps.insert(at, Step{step, owner, fn});
    return true;
}

void GameServices::Wire() {
    slots_.clear();
    named_.clear();
    // Named objects come before the steps, so a step may already call Named.
    for (std::string_view name : names::kWired) named_.emplace_back(name, FindNamedToWire(name));
    for (const Step& step : Steps()) step.fn(*this);
}

void GameServices::OnCreate() {
    engine::Ref<GameServices>& current = CurrentRef();
    // A second live instance stays unwired and never becomes current; one whose destruction is
    // already requested gives way to the new one.
    if (current && current.Get() != this && !current->IsDestroyRequested()) {
        engine::Log::ErrorAt(this, "");
        return;
    }
    current.Reset(this);
    Wire();
}

void GameServices::OnDestroy() {
    // An instance that was replaced must not clear its successor when it goes.
    if (CurrentRef().Get() == this) CurrentRef().Reset();
}

engine::SceneObject* GameServices::Named(std::string_view name) const {
    for (const auto& [wiredName, object] : named_) {
        if (wiredName == name) return object.Get();
    }
    return nullptr;
}

engine::SceneObject* Named(std::string_view name) {
    GameServices* s = GameServices::Current();
    return s != nullptr ? s->Named(name) : nullptr;
}

engine::SceneObject* FindNamedToWire(std::string_view name) {
    for (const auto& object : engine::Engine::Get().Objects()) {
        if (object && !object->IsDestroyRequested() && object->name == name) return object.get();
    }
    return nullptr;
}

}  // namespace services
