#pragma once
// The player's marker on the map: its local position follows the player, the
// map's horizontal axis along the world's z and its vertical axis along x
// (cx + z × kx, x × ky + cy). It also turns to the way the player faces.

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace world {

class MapaPosition : public engine::Component {
public:
    float cx = -88.0f;
    float cy = 43.5f;
    float kx = -0.54473686f;
    float ky = 0.54210526f;
    bool turnWithPlayer = true;  // the marker points where the player faces

    // Where a world point lies on the map, and back (y of the world point is ignored).
    glm::vec2 OnMap(const glm::vec3& world) const { return {cx + world.z * kx, world.x * ky + cy}; }
    glm::vec2 WorldAt(glm::vec2 onMap) const { return {(onMap.y - cy) / ky, (onMap.x - cx) / kx}; }  // x, z
    // Degrees about the map's normal that turn the marker's up to a world direction.
    float TurnFor(const glm::vec3& worldForward) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void Follow();

    engine::Ref<engine::Transform> mytr_;
    engine::Ref<engine::Transform> player_;
};

// A model of the world that turns slowly about its own up axis.
class Worldmap : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 3.0f;
    void OnFrame() override;
};

}  // namespace world
