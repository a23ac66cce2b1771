#pragma once
// Queries against the physics world and its settings. Distances are metres;
// an infinite (or very large) range reaches everything in the world. Layer
// masks follow engine/core/Layers.h; trigger colliders are passed over unless
// `hitTriggers` is set. Without a world nothing is hit.

#include "engine/core/Layers.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <string>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, or none
    SceneObject* sceneObject = nullptr;
    Transform* transform = nullptr;
    std::string tag;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    bool CompareTag(const std::string& t) const { return tag == t; }
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray. False (and `hit` untouched) when nothing is hit.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit, bool hitTriggers = false);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                        bool hitTriggers = false);
    // Every collider along the ray, once each, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                                              bool hitTriggers = false);
    // A sphere swept along the ray; `distance` is how far its centre travelled.
    // Colliders the sphere already overlaps at the start are passed over.
    static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, LayerMask layerMask = DefaultRaycastLayers,
                           bool hitTriggers = false);
    // Colliders touching or inside the sphere, oldest collider first.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                                LayerMask layerMask = AllLayers, bool hitTriggers = false);
    // Colliders touching or inside the box of `halfExtents` turned by `rotation` around `center`,
    // oldest collider first.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& rotation, LayerMask layerMask = AllLayers,
                                             bool hitTriggers = false);

    // Moves every collider to its transform now (queries otherwise see moves once a frame).
    static void SyncTransforms();
    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);
};

}  // namespace engine
