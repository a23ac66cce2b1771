/*
 * Looks up the scene's vitals, giving null when no engine exists.
 */
#include "records/Vitals.h"

#include "engine/core/Engine.h"

namespace records {

Vitals* Vitals::Find() {
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Get().FindFirst<Vitals>(true);
}

}  // namespace records
