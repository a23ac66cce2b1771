/*
 * Gathers the tagged objects once, then each frame checks a few of them by distance and switches
 * those whose state differs, resuming where the last frame stopped.
 */
#include "world/agOptimizer.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace world {

ENGINE_COMPONENT(agOptimizer, "agOptimizer") {
    c.Field("tag", &agOptimizer::tag);
    c.Field("dist", &agOptimizer::dist);
    c.Field("steps", &agOptimizer::steps);
}

ENGINE_COMPONENT(optimizer, "optimizer") {}

void agOptimizer::OnFirstFrame() {
    list_.clear();
    for (engine::SceneObject* o : engine::Engine::Get().FindAllWithTag(tag)) list_.emplace_back(o);
    engine::Log::InfoAt(this, "Optimizers: {0}", list_.size());
}

void agOptimizer::OnFrame() {
    if (list_.empty()) return;
    const glm::vec3 here = GetTransform().Position();
    for (int i = 0; i < steps; ++i) {
        // Advances before looking, so with 3 entries the first round goes 1, 2, 0.
        if (++x >= static_cast<int>(list_.size())) x = 0;
        engine::SceneObject* o = list_[static_cast<size_t>(x)].Get();
        if (o == nullptr) continue;
        const glm::vec3 there = o->GetTransform().Position();
        dx = here.x - there.x;
        dy = here.z - there.z;
        // Height is ignored and no root is taken: 60 and 80 apart gives 10000, which is not below
        // the default `dist`, so the object goes off.
        d = dx * dx + dy * dy;
        const bool near = d < dist;
        if (near != o->ActiveSelf()) {
            o->SetActive(near);
            ++switched_;
        }
    }
}

}  // namespace world
