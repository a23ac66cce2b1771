/*
 * Recycles template copies and ties the recycling to the lifetime stages. GetInstance finds or
 * makes the template's Pool, takes a ready copy, places it, activates it and queues its IPoolable
 * components; EndOfFrame later calls Pick on the queue and then lets one pool grow.
 * RestoreInstance takes the reverse path, releasing the components and switching the copy off. The
 * map instancesHashPool and each Pool's outOfPoolObjects both record what is handed out, and
 * EndOfFrame drops map entries that the pool no longer backs. In the pooled base component two
 * flags make repeated calls from pool and engine harmless.
 */
#include "lifetime/Pool.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/log/Log.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

namespace lifetime {

// --- the pooled base component

using Stage = LifetimeEvents::Stage;

PoolableLifetimeBehaviour::PoolableLifetimeBehaviour() : id_(NextInstanceId()) {}

// Reached stages call a new subscriber at once and keep it too; disposed subscribers are only kept.
int PoolableLifetimeBehaviour::SubscribeConstructed(Callback cb) { return events_.Subscribe(Stage::Constructed, *this, std::move(cb), true, true); }
void PoolableLifetimeBehaviour::UnsubscribeConstructed(int token) { events_.Unsubscribe(Stage::Constructed, token); }
// The list is emptied after the call because ForceConstruct gets here once per object, while the
// other two stages fire with keep set and so reach their subscribers again on the next cycle.
void PoolableLifetimeBehaviour::FireConstructedEvent() { events_.Fire(Stage::Constructed, *this, false); }
int PoolableLifetimeBehaviour::SubscribeInitialized(Callback cb) { return events_.Subscribe(Stage::Initialized, *this, std::move(cb), true, true); }
void PoolableLifetimeBehaviour::UnsubscribeInitialized(int token) { events_.Unsubscribe(Stage::Initialized, token); }
void PoolableLifetimeBehaviour::FireInitializedEvent() { events_.Fire(Stage::Initialized, *this, true); }
int PoolableLifetimeBehaviour::SubscribeDisposed(Callback cb) { return events_.Subscribe(Stage::Disposed, *this, std::move(cb), false, false); }
void PoolableLifetimeBehaviour::UnsubscribeDisposed(int token) { events_.Unsubscribe(Stage::Disposed, token); }
void PoolableLifetimeBehaviour::FireDisposedEvent() { events_.Fire(Stage::Disposed, *this, true); }

// Reached from BuildCopy, OnCreate and Pick, whichever comes first. The flag is set before
// Construct runs, so a nested call returns at once.
void PoolableLifetimeBehaviour::ForceConstruct() {
    if (constructed_) return;
    constructed_ = true;
    Construct();
    FireConstructedEvent();
}

// Both OnFirstFrame and the pool's EndOfFrame call this; the flag lets the first one initialize
// and turns the second into a no-op until Release clears it. Constructing first keeps the stage
// order even for an object that nothing has constructed yet.
void PoolableLifetimeBehaviour::Pick() {
    ForceConstruct();
    if (initialized_) return;
    initialized_ = true;
    Initialize();
    FireInitializedEvent();
}

void PoolableLifetimeBehaviour::Release() {
    if (!initialized_) return;  // never handed out since the last return
    // The flag is still set while Dispose and the disposed subscribers run, so a Pick made from
    // inside them does nothing. constructed_ is left alone, so a reused copy is not constructed
    // again.
    Dispose();
    FireDisposedEvent();
    initialized_ = false;  // the next hand-out initializes again
}

void PoolableLifetimeBehaviour::OnCreate() { ForceConstruct(); }
void PoolableLifetimeBehaviour::OnFirstFrame() { Pick(); }

void PoolableLifetimeBehaviour::OnDestroy() {
    // A copy already back in its pool was disposed by Release, so only one still in use is
    // disposed here. Destroy and Destroyed follow in either case.
    if (initialized_) {
        Dispose();
        FireDisposedEvent();
        initialized_ = false;
    }
    Destroy();
    Destroyed.Invoke(*this);
}

// With void as its base this class is a root of the registry's tree.
LIFETIME_CLASS(PoolableLifetimeBehaviour, void);

// --- one template's pool

namespace {
// Shared by all pools, so an id names one copy across them; the first copy gets 1.
int nextCopyId = 0;

std::vector<IPoolable*> PoolablesOf(const engine::SceneObject& copy) {
    return copy.GetComponentsInChildren<IPoolable>(true);
}
}  // namespace

Pool::Pool(engine::Template tmpl, engine::Scene* targetScene, int maxObjects)
    : template_(std::move(tmpl)), targetScene_(targetScene), maxObjects_(maxObjects) {
    // Built switched off, so nothing of a copy wakes (a sound plays, a body falls) until handed out.
    nlohmann::json off = template_.Description();
    off["active"] = false;
    // Only this second template is switched off. template_ stays as given, because PoolOf compares
    // it with the template a caller asks for.
    inactive_ = engine::Template::FromJson(std::move(off), template_.Path());
}

void Pool::SetMaxObjects(int count) { maxObjects_ = std::max(maxObjects_, count); }

void Pool::Fill() {
    DropDestroyed();
    // A template that cannot be made would otherwise keep the loop going for good.
    while (Total() <= maxObjects_ && BuildCopy()) {
    }
}

bool Pool::BuildCopy() {
    engine::Engine& e = engine::Engine::Get();
    engine::SceneObject* copy = e.Instantiate(inactive_);
    if (copy == nullptr) return false;
    e.MoveToScene(copy, targetScene_);
    // The copy is switched off and its own OnCreate may come much later, so its parts are
    // constructed from here.
    for (IPoolable* p : PoolablesOf(*copy)) p->ForceConstruct();
    inPoolObjects.push_back({engine::Ref<engine::SceneObject>(copy), ++nextCopyId});
    return true;
}

// The pointer returned points into outOfPoolObjects and holds only until that list next changes.
PoolObject* Pool::TakeReady() {
    DropDestroyed();
    // Every copy is out, so the limit rises by one. With a limit of 10 and 11 copies out, it
    // becomes 11, Fill builds one more and the total is 12.
    if (inPoolObjects.empty() && maxObjects_ != INT_MAX) {
        SetMaxObjects(maxObjects_ + 1);
        Fill();
    }
    // Reached with nothing ready when the limit is already INT_MAX or Fill could not build; one
    // direct attempt is made before giving up with null.
    if (inPoolObjects.empty()) BuildCopy();
    if (inPoolObjects.empty()) return nullptr;
    outOfPoolObjects.push_back(inPoolObjects.front());
    inPoolObjects.erase(inPoolObjects.begin());
    return &outOfPoolObjects.back();
}

bool Pool::TakeBack(const engine::SceneObject& copy) {
    for (auto it = outOfPoolObjects.begin(); it != outOfPoolObjects.end(); ++it) {
        if (it->object.Get() != &copy) continue;
        // Returned copies join the end and TakeReady takes from the front, so the copy that has
        // waited longest goes out first.
        inPoolObjects.push_back(*it);
        outOfPoolObjects.erase(it);
        return true;
    }
    return false;
}

void Pool::DropDestroyed() {
    // An object whose destruction is only requested still exists, but counts as gone so that it is
    // not handed out just before it disappears.
    const auto gone = [](const PoolObject& p) { return !p.object || p.object->IsDestroyRequested(); };
    std::erase_if(inPoolObjects, gone);
    std::erase_if(outOfPoolObjects, gone);
}

// --- the pools

ENGINE_COMPONENT(TemplatesPool, "TemplatesPool") {
    c.Field("templates", &TemplatesPool::templates);
    c.Field("initialSpawnCount", &TemplatesPool::initialSpawnCount, engine::FieldRange{1, 1000});
}

namespace {
engine::Ref<TemplatesPool> poolInstance;
}

TemplatesPool& TemplatesPool::Instance() {
    if (!poolInstance) {
        TemplatesPool* made = engine::Engine::Get().CreateObject("TemplatesPool")->AddComponent<TemplatesPool>();
        // OnCreate stores the instance itself, so this assignment matters only if it has not run
        // by the time AddComponent returns.
        if (!poolInstance) poolInstance.Reset(made);
    }
    return *poolInstance;
}

void TemplatesPool::OnCreate() {
    poolInstance.Reset(this);
    scene_ = engine::Engine::Get().CreateScene("Pool");
    for (const engine::Template& t : templates) {
        if (t) AddPool(t, initialSpawnCount);
    }
}

void TemplatesPool::OnDestroy() {
    // A newer pool may have taken over the instance in its OnCreate; only the current holder
    // clears it.
    if (poolInstance.Get() == this) poolInstance.Reset();
    pickPoolables.clear();
    // Its copies are roots of the pool's scene (or hang under what they were handed
    // to) and go with the scene change that takes the pool: destroying them here
    // would queue objects that change destroys at once.
    pools_.clear();
    instancesHashPool.clear();
}

Pool* TemplatesPool::PoolOf(const engine::Template& tmpl) {
    for (const auto& p : pools_) {
        if (p->Template() == tmpl) return p.get();
    }
    return nullptr;
}

void TemplatesPool::AddPool(const engine::Template& tmpl, int count) {
    if (!tmpl) return;
    if (count < 1) count = initialSpawnCount;
    if (scene_ == nullptr) scene_ = engine::Engine::Get().CreateScene("Pool");
    // An existing pool only grows: at a limit of 10, asking for 25 fills it to 26 copies, and
    // asking for 5 changes nothing.
    if (Pool* p = PoolOf(tmpl)) {
        if (p->MaxObjects() < count) {
            p->SetMaxObjects(count);
            p->Fill();
        }
        return;
    }
    // Pools are held by pointer, so the Pool addresses kept in instancesHashPool stay valid when
    // this vector grows.
    pools_.push_back(std::make_unique<Pool>(tmpl, scene_, count));
    pools_.back()->Fill();
}

engine::SceneObject* TemplatesPool::GetInstance(const engine::Template& tmpl, engine::Transform* parent) {
    if (!tmpl) return nullptr;
    // The template's own place, read as local to the parent.
    engine::SceneObject* o = GetInstance(tmpl, parent, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (o == nullptr) return nullptr;
    const nlohmann::json& d = tmpl.Description();
    engine::Transform& t = o->GetTransform();
    // A description without a three-element position leaves the copy where the call above put it.
    if (auto p = d.find("position"); p != d.end() && p->is_array() && p->size() == 3) {
        t.localPosition = glm::vec3((*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>());
    }
    return o;
}

engine::SceneObject* TemplatesPool::GetInstance(const engine::Template& tmpl, engine::Transform* parent,
                                                const glm::vec3& position, const glm::quat& rotation) {
    if (!tmpl) return nullptr;
    Pool* pool = PoolOf(tmpl);
    if (pool == nullptr) {
        AddPool(tmpl, initialSpawnCount);
        pool = PoolOf(tmpl);
    }
    PoolObject* taken = pool != nullptr ? pool->TakeReady() : nullptr;
    if (taken == nullptr) return nullptr;
    // The object is read out of the entry before activation, since code woken by SetActive may
    // hand out or return copies and move the list's entries.
    engine::SceneObject* copy = taken->object.Get();
    engine::Transform& t = copy->GetTransform();
    // Parent first, then place, then activate: reparenting cannot disturb the final placement, and
    // the components wake already in position.
    if (t.Parent() != parent) t.SetParent(parent);
    t.SetPosition(position);
    t.SetRotation(rotation);
    copy->SetActive(true);
    for (engine::Component* c : copy->GetComponentsInChildren<engine::Component>(true)) {
        // Queued as engine references rather than IPoolable pointers, so a component destroyed
        // before the end of the frame reads as null there.
        if (dynamic_cast<IPoolable*>(c) != nullptr) pickPoolables.emplace_back(c);
    }
    instancesHashPool[copy] = pool;
    return copy;
}

bool TemplatesPool::Knows(const engine::SceneObject& copy) const { return instancesHashPool.contains(&copy); }

bool TemplatesPool::RestoreInstance(engine::SceneObject& copy) {
    const std::vector<IPoolable*> parts = PoolablesOf(copy);
    const auto it = instancesHashPool.find(&copy);
    // All use of the iterator ends before Release is called below, as disposing code may itself
    // hand out or return copies and change the map.
    const bool known = it != instancesHashPool.end() && it->second->TakeBack(copy);
    if (it != instancesHashPool.end()) instancesHashPool.erase(it);
    if (!known) engine::Log::ErrorAt(&copy, "Cannot find object in pool");
    for (IPoolable* p : parts) p->Release();
    // Back among the pool's roots: whatever it was stuck to may go without it.
    if (known && copy.GetTransform().Parent() != nullptr) {
        copy.GetTransform().SetParent(nullptr);
        engine::Engine::Get().MoveToScene(&copy, scene_);
    }
    copy.SetActive(false);
    // A copy returned in the frame it was handed out is never picked.
    std::erase_if(pickPoolables, [&](const engine::Ref<engine::Component>& c) {
        return !c || &c->GetSceneObject() == &copy || c->GetSceneObject().GetTransform().IsChildOf(&copy.GetTransform());
    });
    return known;
}

bool TemplatesPool::RestoreInstance(int copyId) {
    for (const auto& pool : pools_) {
        for (const PoolObject& p : pool->outOfPoolObjects) {
            // Returning straight away matters, because the call removes an entry from the very
            // list being walked.
            if (p.id == copyId && p.object) return RestoreInstance(*p.object);
        }
    }
    engine::Log::ErrorAt(this, "Cannot find object in pool");
    return false;
}

void TemplatesPool::OnLateFrame() { EndOfFrame(); }

void TemplatesPool::EndOfFrame() {
    // The queue is moved out first, so copies handed out from within a Pick land in a fresh queue
    // and are picked at the next end of frame.
    const std::vector<engine::Ref<engine::Component>> picks = std::move(pickPoolables);
    pickPoolables.clear();
    for (const engine::Ref<engine::Component>& c : picks) {
        auto* p = dynamic_cast<IPoolable*>(c.Get());
        if (p == nullptr) continue;
        // Caught per component, so one that throws a standard exception does not keep the rest
        // from being picked.
        try {
            p->Pick();
        } catch (const std::exception& e) {
            engine::Log::ErrorAt(c.Get(), "{0}", e.what());
        }
    }
    // Copies destroyed by other means leave the books.
    std::erase_if(instancesHashPool, [](const auto& entry) {
        for (const PoolObject& p : entry.second->outOfPoolObjects) {
            if (p.object.Get() == entry.first) return false;
        }
        return true;
    });
    for (const auto& pool : pools_) {
        pool->DropDestroyed();
        // With the defaults, a limit of 10 gives 11 copies at once and a target of 15, reached
        // over four more frames if no earlier pool needs one. Pools are tried in the order they
        // were made.
        if (pool->Total() < pool->MaxObjects() + pool->additionalObjects) {
            pool->BuildCopy();
            break;  // one copy a frame
        }
    }
}

// --- the game's use

engine::SceneObject* Spawn(const engine::Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                           engine::Transform* parent) {
    // Without a pool service the copy is an ordinary new object, which Remove later destroys.
    if (TemplatesPool* pool = services::Get<TemplatesPool>()) return pool->GetInstance(tmpl, parent, position, rotation);
    return engine::Engine::Get().Instantiate(tmpl, position, rotation, parent);
}

void Remove(engine::SceneObject& object) {
    TemplatesPool* pool = services::Get<TemplatesPool>();
    // Asking first keeps ordinary objects away from RestoreInstance, which would log an error and
    // merely switch them off.
    if (pool != nullptr && pool->Knows(object)) {
        pool->RestoreInstance(object);
        return;
    }
    engine::Engine::Get().Destroy(&object);
}

}  // namespace lifetime
