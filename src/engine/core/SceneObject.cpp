/*
 * Keeps a scene object's active state in step with its parents and holds its components. A change
 * of the switch or of the parent first refreshes the cached flags down the subtree, then, on a
 * live object whose state changed, tells the Engine object by object. Attach gives a new component
 * its owner and class and registers it if the object is live. Root order is kept in the scene's
 * list.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    const bool now = activeSelf_ && (parent == nullptr || parent->GetSceneObject().activeInHierarchy_);
    // Below an object whose state stays, nothing changes either.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // The flag must be set before this loop, because each child reads it from its parent.
    for (Transform* child : transform_.Children()) child->GetSceneObject().RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = on;
    RefreshActiveInHierarchy();
    if (live_ && was != activeInHierarchy_) PropagateActive(activeInHierarchy_);
}

void SceneObject::PropagateActive(bool nowActive) {
    // Parents are told before children when waking, children before parents when sleeping.
    if (nowActive) Engine::Get().OnActiveChanged(*this, true);
    for (Transform* child : transform_.Children()) {
        SceneObject& o = child->GetSceneObject();
        // A child switched off itself was inactive before and stays so, as does all below it.
        if (o.activeSelf_) o.PropagateActive(nowActive);
    }
    if (!nowActive) Engine::Get().OnActiveChanged(*this, false);
}

void SceneObject::OnParentChanged(bool wasActiveInHierarchy) {
    if (transform_.Parent() == nullptr) {
        // Contains keeps a root from being listed twice.
        if (scene_ != nullptr && !scene_->roots_.Contains(this)) scene_->roots_.PushBack(this);
    } else if (scene_ != nullptr) {
        scene_->roots_.Erase(this);
    }
    RefreshActiveInHierarchy();
    if (live_ && wasActiveInHierarchy != activeInHierarchy_) PropagateActive(activeInHierarchy_);
}

Component* SceneObject::AddComponentByClass(std::string_view className) {
    auto c = ClassRegistry::Get().Create(className);
    if (!c) {
        Log::Error("Unknown component class '{0}'", className);
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* SceneObject::AddComponentByClassInfo(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    if (c->classInfo == nullptr) c->classInfo = ClassRegistry::Get().FindByType(typeid(*c));
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (live_) Engine::Get().RegisterComponent(raw);
}

void SceneObject::SendMessage(std::string_view method, const Value& arg) {
    if (!ActiveInHierarchy()) return;
    // Copy: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    // A Ref turns null if an earlier handler destroys its component, which is then skipped.
    for (const auto& c : components_) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c == nullptr || c->classInfo == nullptr) continue;
        if (const MethodInfo* m = c->classInfo->FindMethod(method)) {
            try {
                m->call(*c, arg);
            } catch (const std::exception& e) {
                Log::ErrorAt(c, "{0}", e.what());
            }
        }
    }
}

int SceneObject::RootIndex() const {
    if (scene_ == nullptr) return 0;
    // A child is not in the list, so it gets the number of roots.
    return static_cast<int>(scene_->roots_.IndexOf(this));
}

void SceneObject::SetRootIndex(int index) {
    if (scene_ == nullptr) return;
    auto& roots = scene_->roots_;
    roots.Erase(this);
    // The index counts with this object taken out: moving A to 2 in [A, B, C] clamps against [B,
    // C] and gives [B, C, A]; 9 gives the same, and a negative index puts it first.
    index = std::clamp(index, 0, static_cast<int>(roots.size()));
    roots.Insert(static_cast<size_t>(index), this);
}

}  // namespace engine
