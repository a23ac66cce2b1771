#pragma once
// A running engine and quick ways to place colliders and bodies in it.

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace physics_test {

class PhysicsFixture : public ::testing::Test {
protected:
    engine::Engine engine;

    engine::SceneObject* Object(const std::string& name, const glm::vec3& position, int layer = 0) {
        engine::SceneObject* o = engine.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->layer = layer;
        return o;
    }
    engine::BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                             int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
        box->size = size;
        return box;
    }
    // A loose box of `mass` with its body.
    engine::Rigidbody* Crate(const std::string& name, const glm::vec3& position, float mass = 1.0f) {
        engine::BoxCollider* box = Box(name, position, glm::vec3(1.0f));
        auto* body = box->GetSceneObject().AddComponent<engine::Rigidbody>();
        body->mass = mass;
        return body;
    }
    // An upright trunk 6 m tall standing on `foot`.
    engine::CapsuleCollider* Trunk(const std::string& name, const glm::vec3& foot, float radius) {
        auto* trunk = Object(name, foot)->AddComponent<engine::CapsuleCollider>();
        trunk->radius = radius;
        trunk->height = 6.0f;
        trunk->center = {0.0f, 3.0f, 0.0f};
        return trunk;
    }
    // A ramp rising along +X at `degrees`, its foot on the line x = 0, y = 0.
    engine::MeshCollider* Ramp(float degrees, float length = 30.0f) {
        const float rise = length * std::tan(glm::radians(degrees));
        auto* mesh = Object("Ramp", glm::vec3(0.0f))->AddComponent<engine::MeshCollider>();
        mesh->SetTriangles({{0, 0, -10}, {0, 0, 10}, {length, rise, 10}, {length, rise, -10}}, {0, 1, 2, 0, 2, 3});
        return mesh;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(engine::Time::FixedStep());
    }
};

}  // namespace physics_test
