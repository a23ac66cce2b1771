/*
 * Walks the object's hierarchy into a flat list, then removes or fits colliders to the entries
 * with the chosen name. Each pass gathers its own list, and thinning runs first, so with both
 * switches set only the survivors get boxes.
 */
#include "world/countobject.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace world {

ENGINE_COMPONENT(countobject, "countobject") {
    c.Field("oneshot", &countobject::oneshot);
    c.Field("boxadd", &countobject::boxadd);
    c.Field("Name2destroy", &countobject::Name2destroy);
    c.Field("IsTrigger", &countobject::IsTrigger);
    c.Field("boxsize", &countobject::boxsize);
    c.Field("height", &countobject::height);
}

namespace {
// Adds a parent before its children; the positions that thinning counts by depend on this order.
void Gather(engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(&t);
    for (engine::Transform* child : t.Children()) Gather(*child, out);
}
}  // namespace

void countobject::Collect() {
    template_.clear();
    Gather(GetTransform(), template_);
    count = static_cast<int>(template_.size());
}

void countobject::OnFrame() {
    if (oneshot) {
        Collect();
        for (size_t i = 0; i < template_.size(); ++i) {
            // The index counts every gathered transform, whatever its name: 1, 5 and 9 qualify,
            // while a match at 4 stays. The object itself is at 0, so it is not removed.
            engine::Transform* t = template_[i].Get();
            // A parent destroyed before takes its children with it.
            if (t == nullptr || i % 4 != 1 || t->GetSceneObject().name != Name2destroy) continue;
            engine::Engine::Get().DestroyImmediate(&t->GetSceneObject());
        }
        oneshot = false;
    }
    if (boxadd) {
        Collect();
        for (const engine::Ref<engine::Transform>& ref : template_) {
            engine::Transform* t = ref.Get();
            if (t == nullptr || t->GetSceneObject().name != Name2destroy) continue;
            engine::SceneObject& o = t->GetSceneObject();
            auto* box = o.GetComponent<engine::BoxCollider>();
            // An existing box is reused and overwritten, so a repeated pass does not add a second
            // one.
            if (box == nullptr) box = o.AddComponent<engine::BoxCollider>();
            box->isTrigger = IsTrigger;
            box->size = boxsize;
            box->center = height;
        }
        boxadd = false;
    }
}

}  // namespace world
