/*
 * Enters colliders into the physics world and takes them out as they are switched on and off, and
 * works out where their shapes sit. AppendTriangles combines the derived class's scaled local
 * surface with the pose from Frame.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <atomic>

namespace engine {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Collider::Collider() : id_(NextId()) {}

Collider::~Collider() {
    if (registered_) {
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveCollider(*this);
    }
}

void Collider::OnEnable() { PhysicsWorld::Ensure().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveCollider(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (Rigidbody* body = Rigidbody::On(t->GetSceneObject())) return body;
    }
    return nullptr;
}

glm::vec3 Collider::WorldScale() const { return glm::abs(GetTransform().LossyScale()); }

ShapeFrame Collider::Frame() const {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.Rotation();
    // The offset uses the signed scale, unlike WorldScale: with x scale -2, a center x of 1 lands
    // at -2, on the mirrored side.
    return {t.Position() + rotation * (Center() * t.LossyScale()), rotation};
}

void Collider::AppendTriangles(std::vector<glm::vec3>& verts, std::vector<int>& indices) const {
    // The caller's list may already hold points in world space, so only those added here are
    // transformed.
    const size_t first = verts.size();
    AppendShapeTriangles(verts, indices, WorldScale());
    const ShapeFrame frame = Frame();
    for (size_t i = first; i < verts.size(); ++i) verts[i] = frame.position + frame.rotation * verts[i];
}

}  // namespace engine
