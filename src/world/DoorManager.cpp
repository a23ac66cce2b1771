/*
 * Passes the trigger's enter and leave events on to up to two doors.
 */
#include "world/DoorManager.h"

#include "engine/core/ClassRegistry.h"

namespace world {

ENGINE_COMPONENT(DoorManager, "DoorManager") {
    c.Field("door1", &DoorManager::door1);
    c.Field("door2", &DoorManager::door2);
}

void DoorManager::OnTriggerEnter(engine::Collider& /*other*/) {
    for (Door* door : {door1.Get(), door2.Get()}) {
        if (door == nullptr) continue;
        // One hold per entering collider, so with two inside, both must leave before the count is
        // back to zero.
        door->Hold();
        door->OpenDoor();
    }
}

void DoorManager::OnTriggerLeave(engine::Collider& /*other*/) {
    for (Door* door : {door1.Get(), door2.Get()}) {
        if (door != nullptr) door->Release();
    }
}

}  // namespace world
