/*
 * Counts down and removes its object at zero, saving the set time when built and restoring it on
 * release so that a pooled copy lives its full span again.
 */
#include "combat/FishItem.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"

namespace combat {

ENGINE_COMPONENT(TimedRemoval, "TimedRemoval") { c.Field("destroyTimer", &TimedRemoval::destroyTimer); }
ENGINE_COMPONENT(FishItem, "FishItem") { c.Field("destroyTimer", &FishItem::destroyTimer); }

void TimedRemoval::OnFrame() {
    // Tested before counting, so the object goes on the frame after the timer runs out.
    if (destroyTimer <= 0.0f) {
        lifetime::Remove(GetSceneObject());
        return;
    }
    if (engine::Time::Scale() > 0.0f) destroyTimer -= engine::Time::Delta();
}

void TimedRemoval::ForceConstruct() { authoredTimer_ = destroyTimer; }

void TimedRemoval::Pick() {
    // The first hand-out's sound plays as the copy wakes; later ones play it again.
    if (handOuts_++ == 0) return;
    for (engine::AudioSource* a : GetComponentsInChildren<engine::AudioSource>()) {
        if (a->playOnCreate) a->Play();
    }
}

void TimedRemoval::Release() {
    destroyTimer = authoredTimer_;
    // Clearing drops particles left from the last use, which would otherwise show at the next one.
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true)) {
        p->Clear();
        if (p->playOnAwake) p->Play();
    }
}

}  // namespace combat
