// Ray casts, sphere casts and overlaps: masks, ordering, range and the shapes they see.
#include "PhysicsFixture.h"

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "records/Layers.h"

using engine::Physics;
using engine::RaycastHit;

namespace physics_test {
namespace {

class Queries : public PhysicsFixture {
protected:
    // Three boxes along +X from the origin: near on "Water", middle a trigger, far on "Ignore Raycast"; and a wall.
    void Line() {
        Box("Near", {5, 0, 0}, glm::vec3(1), records::layers::Water);
        Box("Middle", {10, 0, 0}, glm::vec3(1))->isTrigger = true;
        Box("Far", {15, 0, 0}, glm::vec3(1), engine::layers::IgnoreRaycast);
        Box("Wall", {20, 0, 0}, glm::vec3(1));
    }
};

TEST_F(Queries, MaskAndTriggerSettingsChooseTheNearestHit) {
    Line();
    struct Case {
        engine::LayerMask mask;
        bool triggers;
        const char* expect;
    };
    const Case cases[] = {
        {engine::DefaultRaycastLayers, false, "Near"},
        {engine::DefaultRaycastLayers & ~engine::MaskOf(records::layers::Water), false, "Wall"},
        {engine::DefaultRaycastLayers & ~engine::MaskOf(records::layers::Water), true, "Middle"},
        {engine::MaskOf(engine::layers::IgnoreRaycast), false, "Far"},
        {engine::MaskOf(records::layers::Player), true, ""},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, c.mask, hit, c.triggers);
        EXPECT_EQ(found ? hit.sceneObject->name : "", c.expect) << "mask " << c.mask << " triggers " << c.triggers;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {2, 0, 0}, hit));  // the direction need not be a unit
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_EQ(hit.tag, "Untagged");
    // Out of range, and a ray pointing away.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f, engine::AllLayers, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {-1, 0, 0}, hit));
}

TEST_F(Queries, RaycastAllListsEachColliderOnceNearestFirst) {
    Line();
    Box("Behind", {5.6f, 0, 0.2f}, glm::vec3(1));  // overlaps Near, starts 0.6 behind it
    auto* mesh = Object("Mesh", {30, 0, 0})->AddComponent<engine::MeshCollider>();
    mesh->builtin = engine::BuiltinMesh::Cube;  // a ray crosses two of its faces: still one hit
    std::vector<std::string> names;
    std::vector<float> distances;
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, Physics::Infinity, engine::AllLayers, true)) {
        names.push_back(h.sceneObject->name);
        distances.push_back(h.distance);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Behind", "Middle", "Far", "Wall", "Mesh"}));
    EXPECT_TRUE(std::is_sorted(distances.begin(), distances.end()));
    EXPECT_NEAR(distances.back(), 29.5f, 1e-3f);
    // The nearest of the list is what Raycast gives.
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, engine::AllLayers, nearest, true));
    EXPECT_EQ(nearest.sceneObject->name, names.front());
}

TEST_F(Queries, UnlimitedRaysReachFarAndDownOntoTerrain) {
    Box("FarAway", {0, 0, 40000}, glm::vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 39999.0f, 0.05f);

    // A bumpy 11 × 11 field; straight-down rays from high above find the same surface SampleHeight describes.
    auto* terrain = Object("Terrain", {-50, -20, -50})->AddComponent<engine::TerrainCollider>();
    terrain->size = {10, 5, 10};
    // First in the lower part of the height, then all above it: by the next frame the collision surface follows.
    for (const float raise : {0.0f, 0.6f}) {
        std::vector<float> heights(121);
        for (int i = 0; i < 121; ++i) heights[i] = raise + static_cast<float>((i * 7) % 5) / 4.0f * 0.4f;
        terrain->SetHeights(11, 11, heights);
        Steps(1);
        EXPECT_FLOAT_EQ(terrain->HeightAt(3, 0), 5.0f * heights[3]);
        for (int i = 0; i < 40; ++i) {
            const glm::vec3 above(-50 + 0.13f + 0.24f * i, 5000.0f, -50 + 9.8f - 0.23f * i);
            ASSERT_TRUE(Physics::Raycast(above, {0, -1, 0}, hit)) << i;
            EXPECT_EQ(hit.collider, terrain);
            EXPECT_NEAR(hit.point.y, terrain->SampleHeight(above), 2e-3f)
                << "at " << above.x << ", " << above.z << " raised " << raise;
            EXPECT_GT(hit.normal.y, 0.0f);
            // A ball just in the ground touches it: its bounds rose with the surface.
            const std::vector<engine::Collider*> touching = Physics::OverlapSphere(hit.point, 0.05f);
            EXPECT_NE(std::find(touching.begin(), touching.end(), terrain), touching.end()) << i << " raised " << raise;
        }
    }
}

TEST_F(Queries, SphereCastPassesOverWhatItStartsInAndOverlapsFindWhatTheyTouch) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    Box("Self", {0, 1, 0}, glm::vec3(1));  // the sphere starts inside it
    Box("Aside", {3, 1, 0}, glm::vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 10.0f));
    EXPECT_EQ(hit.sceneObject->name, "Ground");
    EXPECT_NEAR(hit.distance, 0.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast({0, 1, 0}, 0.5f, {0, -1, 0}, hit, 0.4f));

    std::vector<std::string> names;
    for (engine::Collider* c : Physics::OverlapSphere({1.5f, 1.5f, 0}, 1.1f)) names.push_back(c->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Self", "Aside"}));

    // A long thin box over the two: lying along x it reaches both, turned a quarter neither.
    const auto boxNames = [](float yaw) {
        std::vector<std::string> out;
        const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
        for (engine::Collider* c : Physics::OverlapBox({1.5f, 1.0f, 0}, {2.0f, 0.2f, 0.2f}, turn)) {
            out.push_back(c->Name());
        }
        return out;
    };
    EXPECT_EQ(boxNames(0.0f), (std::vector<std::string>{"Self", "Aside"}));
    EXPECT_EQ(boxNames(90.0f), std::vector<std::string>{});
}

TEST_F(Queries, CollidersListOutwardFacingTriangles) {
    // Navigation builds its mesh from these: a face turned inward would read as a ceiling.
    auto* box = Box("Box", {1, 2, 3}, {2, 1, 3});
    box->GetSceneObject().GetTransform().SetEuler({0, 30, 10});
    Object("Sphere", {-4, 0, 0})->AddComponent<engine::SphereCollider>();
    auto* capsule = Object("Capsule", {4, 0, 0})->AddComponent<engine::CapsuleCollider>();
    capsule->direction = 2;
    auto* cube = Object("Cube", {0, 5, 0})->AddComponent<engine::MeshCollider>();
    cube->builtin = engine::BuiltinMesh::Cube;
    cube->GetSceneObject().GetTransform().localScale = {2, 2, 2};
    auto* terrain = Object("Terrain", {0, -5, 0})->AddComponent<engine::TerrainCollider>();
    terrain->size = {4, 1, 4};
    terrain->SetHeights(3, 3, {0, 0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 0});

    const std::vector<engine::Collider*>& all = engine::PhysicsWorld::Colliders();
    ASSERT_EQ(all.size(), 5u);
    for (engine::Collider* c : all) {
        std::vector<glm::vec3> verts;
        std::vector<int> indices;
        c->AppendTriangles(verts, indices);
        ASSERT_FALSE(indices.empty()) << c->Name();
        ASSERT_EQ(indices.size() % 3, 0u);
        glm::vec3 centre(0.0f);
        for (const glm::vec3& v : verts) centre += v / static_cast<float>(verts.size());
        for (size_t i = 0; i < indices.size(); i += 3) {
            const glm::vec3 a = verts[indices[i]], b = verts[indices[i + 1]], c3 = verts[indices[i + 2]];
            const glm::vec3 n = glm::cross(b - a, c3 - a);
            const glm::vec3 outward = c == terrain ? glm::vec3(0, 1, 0) : (a + b + c3) / 3.0f - centre;
            EXPECT_GT(glm::dot(n, outward), 0.0f) << c->Name() << " triangle " << i / 3;
        }
    }
    // The cube's corners are where its scale puts them.
    std::vector<glm::vec3> verts;
    std::vector<int> indices;
    cube->AppendTriangles(verts, indices);
    EXPECT_FLOAT_EQ(verts.front().y, 4.0f);
}

}  // namespace
}  // namespace physics_test
