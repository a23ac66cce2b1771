/*
 * Places the map marker by a linear formula from the player's position. OnCreate looks up both
 * transforms, then Follow runs on enabling and on each frame, so the marker is already in place
 * before its next frame. A separate component here just spins its object.
 */
#include "world/MapaPosition.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "services/GameServices.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace world {

ENGINE_COMPONENT(MapaPosition, "MapaPosition") {
    c.Field("cx", &MapaPosition::cx);
    c.Field("cy", &MapaPosition::cy);
    c.Field("kx", &MapaPosition::kx);
    c.Field("ky", &MapaPosition::ky);
    c.Field("turnWithPlayer", &MapaPosition::turnWithPlayer);
}

ENGINE_COMPONENT(Worldmap, "Worldmap") {}

float MapaPosition::TurnFor(const glm::vec3& worldForward) const {
    // Directions take the scales but not the offsets. Facing +x gives 0 degrees; facing +z gives a
    // map direction of 180 and so a turn of 90, because kx is negative.
    const glm::vec2 onMap(worldForward.z * kx, worldForward.x * ky);
    // Looking straight up or down has no direction on the map, and the marker then points up.
    if (glm::dot(onMap, onMap) < 1e-12f) return 0.0f;
    return glm::degrees(std::atan2(onMap.y, onMap.x)) - 90.0f;  // the marker's picture points up
}

void MapaPosition::OnCreate() {
    mytr_.Reset(&GetTransform());
    // Looked up only here: if there is no player body yet, Follow does nothing.
    if (engine::SceneObject* body = services::Get<services::PlayerBody>()) player_.Reset(&body->GetTransform());
}

void MapaPosition::OnEnable() { Follow(); }

void MapaPosition::OnFrame() { Follow(); }

void MapaPosition::Follow() {
    if (!mytr_ || !player_) return;
    const glm::vec2 at = OnMap(player_->Position());
    mytr_->localPosition = glm::vec3(at, 0.0f);
    if (turnWithPlayer) {
        mytr_->localRotation = glm::angleAxis(glm::radians(TurnFor(player_->Forward())), glm::vec3(0.0f, 0.0f, 1.0f));
    }
}

void Worldmap::OnFrame() {
    engine::Transform& t = GetTransform();
    // Multiplying on the right turns about the object's own axis. At 3 degrees a second a full
    // turn takes two minutes.
    t.localRotation = t.localRotation * glm::angleAxis(glm::radians(kDegreesPerSecond * engine::Time::Delta()),
                                                       glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace world
