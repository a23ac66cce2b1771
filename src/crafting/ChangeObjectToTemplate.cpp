#include "crafting/ChangeObjectToTemplate.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "records/Tags.h"

#include <nlohmann/json.hpp>

namespace crafting {

ENGINE_COMPONENT(ChangeObjectToTemplate, "ChangeObjectToTemplate") {
    c.Field("objects", &ChangeObjectToTemplate::objects);
    c.Field("template", &ChangeObjectToTemplate::template_);
    c.Field("doIt", &ChangeObjectToTemplate::doIt);
}

void ChangeObjectToTemplate::OnFirstFrame() {
    if (!objects.empty()) return;
    // Every tree below it, at any depth.
    std::vector<engine::Transform*> open{&GetTransform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        for (int i = 0; i < t->ChildCount(); ++i) {
            engine::Transform* child = t->Child(i);
            if (child->GetSceneObject().CompareTag(records::Tags::tree)) objects.emplace_back(child);
            else open.push_back(child);
        }
    }
}

void ChangeObjectToTemplate::OnFrame() {
    if (!doIt) return;
    doIt = false;
    engine::Engine& e = engine::Engine::Get();
    for (const engine::Ref<engine::Transform>& t : objects) {
        if (!t || !template_) continue;
        engine::SceneObject* copy = e.Instantiate(template_, t->Position(), t->Rotation(), &GetTransform());
        if (copy == nullptr) continue;
        copy->name = template_.Description().value("name", copy->name);
        e.DestroyImmediate(&t->GetSceneObject());
    }
    objects.clear();
}

}  // namespace crafting
