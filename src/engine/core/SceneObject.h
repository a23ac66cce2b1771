#pragma once
// A scene object: a name, a tag, a layer, an active switch, a transform and the
// components attached to it. Owned by its scene (roots) or by its parent.

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Scene;
class Engine;

class SceneObject final : public Object {
public:
    explicit SceneObject(std::string objectName = "SceneObject");
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    std::string DebugName() const override { return "'" + name + "'"; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active (kept up to date as switches and parents change).
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponentByClass(std::string_view className);
    // Attaches a component made elsewhere (the loader).
    Component* AddComponentByClassInfo(std::unique_ptr<Component> c);
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr) out.push_back(t);
        }
        return out;
    }
    // This object first, then ancestors.
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* c = t->GetSceneObject().GetComponent<T>()) return c;
        }
        return nullptr;
    }
    // This object first, then descendants depth-first in sibling order.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        std::vector<T*> all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the method registered under `method` on every component of this
    // object that has one. Nothing happens (and nothing is logged) when none does.
    void SendMessage(std::string_view method, const Value& arg = Value());

    // Index among the roots of its scene (for objects without a parent).
    int RootIndex() const;
    void SetRootIndex(int index);

private:
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.Children()) {
            child->GetSceneObject().CollectInChildren<T>(out, includeInactive);
        }
    }
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActiveInHierarchy);
    void PropagateActive(bool nowActive);
    // Recomputes ActiveInHierarchy here and below, after a switch or a parent changed.
    void RefreshActiveInHierarchy();

    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Scene* scene_ = nullptr;
    bool live_ = false;  // part of the running game (lifecycle calls are made)
    size_t slot_ = 0;    // its place in the engine's list of objects
    std::vector<std::unique_ptr<Component>> components_;

    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class Component;
};

}  // namespace engine
