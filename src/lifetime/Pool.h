#pragma once
// Reusable copies of templates: `TemplatesPool` keeps, per template, a `Pool` of
// inactive copies in a scene of its own ("Pool"), hands them out placed and
// active, takes them back, and grows each pool in the background one copy a frame.
// Components of a copy that are IPoolable hear when it is built, handed out
// (picked, at the end of that frame) and taken back; PoolableLifetimeBehaviour
// maps those moments onto the lifetime stages, so a pooled object is initialized
// on every hand-out and disposed on every return.

#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "lifetime/Lifetime.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {
class Scene;
}

namespace lifetime {

class IPoolable : public virtual ISceneInstanced {
public:
    virtual void ForceConstruct() = 0;  // the copy has just been built
    virtual void Pick() = 0;            // the copy has been handed out
    virtual void Release() = 0;         // the copy has been taken back
};

// A component that only needs the pool's three moments (and an id for them).
class PoolableComponent : public engine::Component, public IPoolable {
public:
    PoolableComponent() : id_(NextInstanceId()) {}
    int GetInstanceID() const override { return id_; }
    void ForceConstruct() override {}
    void Pick() override {}
    void Release() override {}

private:
    int id_;
};

class PoolableLifetimeBehaviour : public engine::Component, public ILifetime, public IPoolable {
public:
    PoolableLifetimeBehaviour();
    int GetInstanceID() const override { return id_; }

    int SubscribeConstructed(Callback callback) override;
    void UnsubscribeConstructed(int token) override;
    void FireConstructedEvent() override;
    int SubscribeInitialized(Callback callback) override;
    void UnsubscribeInitialized(int token) override;
    void FireInitializedEvent() override;
    int SubscribeDisposed(Callback callback) override;
    void UnsubscribeDisposed(int token) override;
    void FireDisposedEvent() override;
    // Told with the component when it is destroyed for good.
    engine::CallbackList<PoolableLifetimeBehaviour&> Destroyed;

    void ForceConstruct() override;
    void Pick() override;
    void Release() override;

    virtual void Construct() {}
    virtual void Initialize() {}
    virtual void Dispose() {}
    virtual void Destroy() {}

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    int id_;
    bool constructed_ = false;
    bool initialized_ = false;
    LifetimeEvents events_;
};

struct PoolObject {
    engine::Ref<engine::SceneObject> object;
    int id = 0;
};

class Pool {
public:
    Pool(engine::Template tmpl, engine::Scene* targetScene, int maxObjects);

    const engine::Template& Template() const { return template_; }
    int MaxObjects() const { return maxObjects_; }
    // Raises it only.
    void SetMaxObjects(int count);
    int additionalObjects = 5;

    // Builds copies until there are MaxObjects() + 1 in all.
    void Fill();
    // One more inactive copy, ready to hand out.
    bool BuildCopy();  // false when the template makes nothing
    // Copies built and not destroyed since (ready and handed out).
    int Total() const { return static_cast<int>(inPoolObjects.size() + outOfPoolObjects.size()); }
    // The oldest ready copy, now handed out; none when none is ready.
    PoolObject* TakeReady();
    // Back among the ready ones; false when it was not handed out from here.
    bool TakeBack(const engine::SceneObject& copy);
    // Forgets copies destroyed by other means (an arrow stuck in an animal that went).
    void DropDestroyed();

    std::vector<PoolObject> inPoolObjects;
    std::vector<PoolObject> outOfPoolObjects;

private:
    engine::Template template_;
    engine::Template inactive_;  // the template, built switched off
    engine::Scene* targetScene_;
    int maxObjects_;
};

class TemplatesPool : public engine::Component {
public:
    std::vector<engine::Template> templates;
    int initialSpawnCount = 10;

    // The one pool, made on a new object "TemplatesPool" when there is none.
    static TemplatesPool& Instance();

    // A pool for the template of at least `count` copies (below 1: initialSpawnCount).
    void AddPool(const engine::Template& tmpl, int count);
    // A copy under `parent` at the template's own place (local to the parent), or placed there.
    engine::SceneObject* GetInstance(const engine::Template& tmpl, engine::Transform* parent);
    engine::SceneObject* GetInstance(const engine::Template& tmpl, engine::Transform* parent,
                                     const glm::vec3& position, const glm::quat& rotation);
    template <typename T>
    T* GetInstance(const engine::Template& tmpl, engine::Transform* parent, const glm::vec3& position,
                   const glm::quat& rotation) {
        engine::SceneObject* o = GetInstance(tmpl, parent, position, rotation);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    // Takes a copy back; false (the copy still released and switched off) when no pool knows it.
    bool RestoreInstance(engine::SceneObject& copy);
    bool RestoreInstance(engine::Component& part) { return RestoreInstance(part.GetSceneObject()); }
    bool RestoreInstance(int copyId);
    // A copy handed out by this pool.
    bool Knows(const engine::SceneObject& copy) const;

    Pool* PoolOf(const engine::Template& tmpl);
    const std::vector<std::unique_ptr<Pool>>& Pools() const { return pools_; }
    engine::Scene* PoolScene() const { return scene_; }

    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroy() override;

private:
    void EndOfFrame();

    std::vector<std::unique_ptr<Pool>> pools_;                             // in the order they were made
    std::unordered_map<const engine::SceneObject*, Pool*> instancesHashPool;  // copies handed out
    std::vector<engine::Ref<engine::Component>> pickPoolables;            // to pick at the end of this frame
    engine::Scene* scene_ = nullptr;
};

// A copy of `tmpl` placed there: from the scene's pool when it has one, else a new one.
engine::SceneObject* Spawn(const engine::Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                           engine::Transform* parent = nullptr);
// Returns a pooled copy to its pool, or destroys an object no pool handed out.
void Remove(engine::SceneObject& object);

}  // namespace lifetime
