/*
 * Counts the remaining time down while the time scale is above zero, and destroys the object on
 * the first frame that starts with none left.
 */
#include "combat/FishItem.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace combat {

ENGINE_COMPONENT(TimedRemoval, "TimedRemoval") { c.Field("destroyTimer", &TimedRemoval::destroyTimer); }
ENGINE_COMPONENT(FishItem, "FishItem") { c.Field("destroyTimer", &FishItem::destroyTimer); }

void TimedRemoval::OnFrame() {
    if (destroyTimer <= 0.0f) engine::Engine::Get().Destroy(&GetSceneObject());
    if (engine::Time::Scale() > 0.0f) destroyTimer -= engine::Time::Delta();
}

}  // namespace combat
