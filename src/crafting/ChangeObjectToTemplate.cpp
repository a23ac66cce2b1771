/*
 * Swaps scene objects for copies of one template when a flag is set. The first frame fills the
 * list from tagged descendants unless it already has entries. The frame update clears the flag,
 * then makes each copy under this component's object, destroys the original and tells the
 * listeners. The list is emptied afterwards, so setting the flag again does nothing until it is
 * refilled.
 */
#include "crafting/ChangeObjectToTemplate.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "records/Tags.h"

#include <nlohmann/json.hpp>

namespace crafting {

ENGINE_COMPONENT(ChangeObjectToTemplate, "ChangeObjectToTemplate") {
    c.Field("objects", &ChangeObjectToTemplate::objects);
    c.Field("template", &ChangeObjectToTemplate::template_);
    c.Field("doIt", &ChangeObjectToTemplate::doIt);
}

void ChangeObjectToTemplate::OnFirstFrame() {
    if (objects.empty()) CollectTrees(GetTransform());
}

void ChangeObjectToTemplate::CollectTrees(engine::Transform& under) {
    // Every tree below it, at any depth, in the order they were written: a save
    // may know the copies by their index.
    for (int i = 0; i < under.ChildCount(); ++i) {
        engine::Transform* child = under.Child(i);
        // A tree's own children are not searched, so a tree nested in another is not listed
        // separately.
        if (child->GetSceneObject().CompareTag(records::Tags::tree)) objects.emplace_back(child);
        else CollectTrees(*child);
    }
}

void ChangeObjectToTemplate::OnFrame() {
    if (!doIt) return;
    // Cleared before the template check, so a missing template warns once per request, not on
    // every frame.
    doIt = false;
    if (!template_) {
        engine::Log::WarningAt(this, "No template to put in place of the trees; they stay");
        return;
    }
    engine::Engine& e = engine::Engine::Get();
    for (size_t i = 0; i < objects.size(); ++i) {
        const engine::Ref<engine::Transform>& t = objects[i];
        // Skipped entries still use up their index: with entry 1 gone, entry 2 is reported as 2.
        if (!t) continue;
        engine::SceneObject* copy = e.Instantiate(template_, t->Position(), t->Rotation(), &GetTransform());
        if (copy == nullptr) continue;
        copy->name = template_.Description().value("name", copy->name);
        e.DestroyImmediate(&t->GetSceneObject());
        Replaced.Invoke(static_cast<int>(i), *copy);
    }
    objects.clear();
}

}  // namespace crafting
