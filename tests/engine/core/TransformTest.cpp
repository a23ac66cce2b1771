// Poses, Euler angles and the hierarchy.
#include "engine/core/Engine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <array>
#include <functional>

using engine::Engine;

namespace {

// Checks transforms: turning angles into quaternions and back, the direction of the axes,
// parenting, sibling order and the active state passed down a hierarchy. Poses are compared within
// a small tolerance because they go through float rotations. The hierarchy tests build their
// objects through an engine and then link them by SetParent, reading the results from world poses,
// child order or ActiveInHierarchy.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A quaternion does not keep the sign or the number of turns, so the angles come back in one form:
// -90 as 270, -10 as 350 and 450 as 90.
TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{30, 45, 10}, {30, 45, 10}},
        {{0, 450, 0}, {0, 90, 0}},
    };
    for (const auto& c : cases) {
        // Uses a wider tolerance than the default since these are degrees, up to 350, and not unit
        // vectors.
        ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler(c.in)), c.out, 1e-3f);
    }
}

TEST(Transform, AxesFollowYawAndPitch) {
    Engine e;
    engine::Transform& t = e.CreateObject()->GetTransform();
    t.SetEuler({0, 90, 0});  // yaw right: forward turns from +Z to +X
    ExpectNear(t.Forward(), {1, 0, 0});
    // The same turn takes the right axis from +X to -Z.
    ExpectNear(t.Right(), {0, 0, -1});
    t.SetEuler({90, 0, 0});  // positive pitch looks down
    ExpectNear(t.Forward(), {0, -1, 0});
    t.SetEuler({0, 0, 0});
    t.LookAt({5, 0, 5});
    // The target is equally far along X and Z from an object at the origin, which makes a yaw of
    // 45 and no pitch.
    ExpectNear(t.Euler(), {0, 45, 0}, 1e-3f);
}

// With true, SetParent keeps the world pose and changes the local one; with false it keeps the
// local values and the world pose follows from the parent.
TEST(Transform, ParentingKeepsOrResetsTheWorldPose) {
    Engine e;
    engine::Transform& parent = e.CreateObject("P")->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEuler({0, 90, 0});
    parent.localScale = glm::vec3(2.0f);

    engine::Transform& kept = e.CreateObject("K")->GetTransform();
    kept.SetPosition({10, 0, 5});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {10, 0, 5});
    // To stay at 1 in the world under a parent scaled by 2, the local scale has to become 0.5.
    ExpectNear(kept.LossyScale(), glm::vec3(1.0f));

    engine::Transform& moved = e.CreateObject("M")->GetTransform();
    moved.localPosition = {0, 0, 1};
    moved.SetParent(&parent, false);
    ExpectNear(moved.localPosition, {0, 0, 1});
    ExpectNear(moved.Position(), {12, 0, 0});  // rotated to +X and scaled by 2
    // The parent's scale reaches the child's own points too: one unit along its Z is two along
    // world X, so 12 + 2 = 14.
    ExpectNear(moved.PointToWorld({0, 0, 1}), {14, 0, 0});
    ExpectNear(parent.PointToLocal(moved.Position()), {0, 0, 1});
    // Directions are turned but neither scaled nor moved, so the length stays 1 under a parent
    // scaled by 2.
    ExpectNear(parent.DirectionToWorld({0, 0, 1}), {1, 0, 0});
}

// Find takes a path of names separated by slashes, starting at the children. Moving a sibling
// shifts the others without changing their own order.
TEST(Transform, SiblingOrderAndLookupByName) {
    Engine e;
    engine::Transform& root = e.CreateObject("Root")->GetTransform();
    engine::Transform* kids[3];
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        kids[i] = &e.CreateObject(names[i])->GetTransform();
        kids[i]->SetParent(&root);
    }
    engine::Transform& deep = e.CreateObject("Deep")->GetTransform();
    deep.SetParent(kids[1]);
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find("Deep"), nullptr);  // only direct children by plain name
    kids[2]->SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0), kids[2]);
    // The order is now C, A, B, so A has moved from 0 to 1.
    EXPECT_EQ(kids[0]->SiblingIndex(), 1);
    kids[2]->SetAsLastSibling();
    EXPECT_EQ(root.Child(2), kids[2]);
    // A parent cannot become its own descendant's child.
    root.SetParent(&deep);
    // The refused call leaves root without a parent, as it was.
    EXPECT_EQ(root.Parent(), nullptr);
}

// An object is active in the hierarchy when its own switch and those of all its ancestors are on.
// Switching a parent leaves the child's own switch alone.
TEST(Transform, ActiveInHierarchyFollowsAncestors) {
    Engine e;
    engine::SceneObject* p = e.CreateObject("P");
    engine::SceneObject* c = e.CreateObject("C");
    c->GetTransform().SetParent(&p->GetTransform());
    p->SetActive(false);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_EQ(e.Find("C"), nullptr);  // finding skips inactive objects
    c->GetTransform().SetParent(nullptr);
    // Taken away from the inactive parent, the object counts as active again, as its own switch
    // was on throughout.
    EXPECT_TRUE(c->ActiveInHierarchy());

    // A chain a > b > c2 > d and a loose x: switches and moves anywhere above reach the bottom.
    engine::SceneObject* a = e.CreateObject("A");
    engine::SceneObject* b = e.CreateObject("B");
    engine::SceneObject* c2 = e.CreateObject("C2");
    engine::SceneObject* d = e.CreateObject("D");
    engine::SceneObject* x = e.CreateObject("X");
    b->GetTransform().SetParent(&a->GetTransform());
    c2->GetTransform().SetParent(&b->GetTransform());
    d->GetTransform().SetParent(&c2->GetTransform());
    x->SetActive(false);
    // The steps build on each other: each starts from the state the one before it left, so they
    // cannot be reordered or dropped without working out the expected values again.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::array<bool, 4> active;  // a, b, c2, d
    };
    const Step steps[] = {
        {"b off", [&] { b->SetActive(false); }, {true, false, false, false}},
        {"c2 off under b off", [&] { c2->SetActive(false); }, {true, false, false, false}},
        {"b on", [&] { b->SetActive(true); }, {true, true, false, false}},
        {"c2 on", [&] { c2->SetActive(true); }, {true, true, true, true}},
        {"c2 under x, which is off", [&] { c2->GetTransform().SetParent(&x->GetTransform()); }, {true, true, false, false}},
        {"x on", [&] { x->SetActive(true); }, {true, true, true, true}},
        {"a off", [&] { a->SetActive(false); }, {false, false, true, true}},
        {"c2 back under b", [&] { c2->GetTransform().SetParent(&b->GetTransform()); }, {false, false, false, false}},
    };
    for (const Step& step : steps) {
        step.act();
        // All four are read after each step, so a change that stops halfway down shows up, and so
        // does one that reaches too far. With A off, for instance, c2 and d must stay on because
        // they hang under X by then.
        const std::array<bool, 4> now = {a->ActiveInHierarchy(), b->ActiveInHierarchy(), c2->ActiveInHierarchy(),
                                         d->ActiveInHierarchy()};
        EXPECT_EQ(now, step.active) << step.what;
    }
}

}  // namespace
