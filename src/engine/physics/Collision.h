#pragma once
// What a component is told when its object's collider starts touching another
// (Component::OnCollisionEnter). Pointers are valid during the call.

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from the other collider toward this one
    float separation = 0.0f; // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or none
    SceneObject* sceneObject = nullptr;
    Transform* transform = nullptr;
    std::vector<ContactPoint> contacts;
    glm::vec3 normal{0.0f};            // mean contact normal, from the other collider toward this one
    glm::vec3 relativeVelocity{0.0f};  // the other's velocity minus this one's, just before they met
};

}  // namespace engine
