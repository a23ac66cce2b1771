#pragma once
// Base of every component. The engine calls the lifecycle methods in its
// order of creation; override only what the component needs.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Collider;
struct Collision;
struct ClassInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *owner_; }
    Transform& GetTransform() const { return owner_->GetTransform(); }
    const std::string& Name() const { return owner_->name; }
    std::string DebugName() const override;
    // The registered class name ("" for classes not registered).
    std::string ClassName() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const { return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy(); }

    template <typename T> T* GetComponent() const { return owner_->GetComponent<T>(); }
    template <typename T> std::vector<T*> GetComponents() const { return owner_->GetComponents<T>(); }
    template <typename T> T* GetComponentInParent() const { return owner_->GetComponentInParent<T>(); }
    template <typename T> T* GetComponentInChildren(bool inactive = false) const {
        return owner_->GetComponentInChildren<T>(inactive);
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool inactive = false) const {
        return owner_->GetComponentsInChildren<T>(inactive);
    }

    // Routines run while the object is active; they end with the component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle) { handle.Stop(); }
    void StopAllRoutines();
    // Calls `fn` after `delay` seconds, then every `rate` seconds (scaled time).
    void Repeat(std::function<void()> fn, float delay, float rate);
    // Calls `fn` once after `delay` seconds of scaled time.
    void CallLater(std::function<void()> fn, float delay);
    void CancelRepeats();
    bool IsRepeating() const;

    // Lifecycle, in the order the engine makes the calls.
    virtual void OnCreate() {}       // once, when first active in the scene
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}   // once, before the first per-frame call
    virtual void OnPhysicsStep() {}  // each fixed physics step
    virtual void OnFrame() {}        // each frame
    virtual void OnLateFrame() {}    // each frame, after every OnFrame
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerLeave(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Set by the engine when a registered class is created through the registry.
    const ClassInfo* classInfo = nullptr;

private:
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable was called without a matching OnDisable
    bool startedRoutines_ = false;  // the engine has routines of it (or had)
    size_t orderIndex_ = 0;         // its place in the engine's call order
    std::vector<RoutineHandle> repeats_;
    friend class SceneObject;
    friend class Engine;
};

}  // namespace engine
