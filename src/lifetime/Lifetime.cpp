/*
 * Tells listeners when objects are constructed, initialized and disposed, for one object or for a
 * whole class. A LifetimeBehaviour fires each stage through its LifetimeEvents, which call the
 * object's own listeners and then hand the object to the Lifetime registry. The registry finds the
 * object's dynamic type in a tree of registered classes and calls the callback lists kept there.
 * Classes must be registered before the tree is first built, since Build runs just while the tree
 * is empty. The nodes also cache initialized objects, for lookups and for late listeners.
 */
#include "lifetime/Lifetime.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

#include <deque>

namespace lifetime {
namespace {

struct Registered {
    std::string name;
    std::type_index type;
    std::optional<std::type_index> base;
};

// A static inside a function is made on the first call, so classes can register during static
// initialization whatever order the source files come in.
std::vector<Registered>& Registrations() {
    static std::vector<Registered> all;
    return all;
}

// A handle, so a registry torn down with its engine is never used again.
engine::Ref<Lifetime> instance;

}  // namespace

int NextInstanceId() {
    static int next = 0;
    return ++next;
}

void RegisterClass(std::string name, std::type_index type, std::optional<std::type_index> base) {
    Registrations().push_back({std::move(name), type, base});
}

// --- callbacks

int CallbackSet::Add(Callback fn) {
    entries_.emplace_back(++last_, std::move(fn));
    return last_;
}

void CallbackSet::Remove(int token) {
    std::erase_if(entries_, [token](const auto& e) { return e.first == token; });
}

void CallbackSet::Invoke(ILifetimeBase& object) const {
    // Callbacks may add or remove entries while they run, so the loop walks a copy: one removed
    // during the round is still called, one added waits for the next.
    const auto copy = entries_;
    for (const auto& e : copy) {
        // A callback that throws a std::exception is logged, and the ones after it still run.
        try {
            e.second(object);
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}", ex.what());
        }
    }
}

// For a stage already reached, callIfReached calls the callback at once; without storeIfReached
// nothing is then kept and the token is 0. In the other cases the callback is just stored for a
// later firing.
int LifetimeEvents::Subscribe(Stage stage, ILifetimeBase& self, Callback callback, bool callIfReached,
                              bool storeIfReached) {
    if (Reached(stage) && callIfReached) {
        if (!storeIfReached) {
            callback(self);
            return 0;
        }
        const int token = List(stage).Add(callback);
        callback(self);
        return token;
    }
    return List(stage).Add(std::move(callback));
}

void LifetimeEvents::Fire(Stage stage, ILifetimeBase& self, bool keep) {
    // Set before the callbacks run: one that subscribes to this same stage with callIfReached is
    // then called at once, instead of joining a list whose round is already under way.
    reached_[static_cast<int>(stage)] = true;
    CallbackSet& list = List(stage);
    // Copied before the clear, so without keep the listeners get this firing and are then
    // forgotten.
    const CallbackSet called = list;
    if (!keep) list.Clear();
    called.Invoke(self);
    switch (stage) {
        case Stage::Constructed: Lifetime::OnConstructed(self); break;
        case Stage::Initialized: Lifetime::OnInitialized(self); break;
        case Stage::Disposed: Lifetime::OnDisposed(self); break;
    }
}

// --- the base component

using Stage = LifetimeEvents::Stage;

LifetimeBehaviour::LifetimeBehaviour() : id_(NextInstanceId()) {}

// The three stages subscribe with callIfReached on and storeIfReached off, so subscribing late
// calls back at once and returns 0.
int LifetimeBehaviour::SubscribeConstructed(Callback cb) { return events_.Subscribe(Stage::Constructed, *this, std::move(cb), true, false); }
void LifetimeBehaviour::UnsubscribeConstructed(int token) { events_.Unsubscribe(Stage::Constructed, token); }
void LifetimeBehaviour::FireConstructedEvent() { events_.Fire(Stage::Constructed, *this, false); }
int LifetimeBehaviour::SubscribeInitialized(Callback cb) { return events_.Subscribe(Stage::Initialized, *this, std::move(cb), true, false); }
void LifetimeBehaviour::UnsubscribeInitialized(int token) { events_.Unsubscribe(Stage::Initialized, token); }
void LifetimeBehaviour::FireInitializedEvent() { events_.Fire(Stage::Initialized, *this, false); }
int LifetimeBehaviour::SubscribeDisposed(Callback cb) { return events_.Subscribe(Stage::Disposed, *this, std::move(cb), true, false); }
void LifetimeBehaviour::UnsubscribeDisposed(int token) { events_.Unsubscribe(Stage::Disposed, token); }
void LifetimeBehaviour::FireDisposedEvent() { events_.Fire(Stage::Disposed, *this, false); }

void LifetimeBehaviour::OnCreate() {
    if (constructed) return;
    Construct();
    // Set between Construct and the event, so listeners see the object as constructed and a second
    // OnCreate does nothing.
    constructed = true;
    FireConstructedEvent();
}

void LifetimeBehaviour::OnFirstFrame() {
    // Construct has to come before Initialize, even where the first frame arrives without OnCreate
    // having run.
    if (!constructed) OnCreate();
    if (initialized) return;
    Initialize();
    initialized = true;
    FireInitializedEvent();
}

void LifetimeBehaviour::OnDestroy() {
    // Listeners are told first, while the object still holds what Dispose may let go.
    FireDisposedEvent();
    Dispose();
}

// --- the registry

ENGINE_COMPONENT(Lifetime, "Lifetime") {}

Lifetime& Lifetime::Instance() {
    if (!instance) {
        engine::SceneObject* o = engine::Engine::Get().CreateObject("Lifetime");
        Lifetime* made = o->AddComponent<Lifetime>();  // becomes the instance as it is created
        if (!instance) instance.Reset(made);
    }
    if (instance->delegateTrees.empty()) instance->Build();
    return *instance;
}

Lifetime* Lifetime::Existing() { return instance.Get(); }

void Lifetime::OnCreate() {
    if (instance && instance.Get() != this) {
        engine::Engine::Get().Destroy(&GetSceneObject());
        return;
    }
    instance.Reset(this);
    engine::Engine::Get().KeepAcrossScenes(&GetSceneObject());
    if (delegateTrees.empty()) Build();
}

void Lifetime::OnDestroy() {
    // A duplicate registry being destroyed must not clear the handle to the one in use.
    if (instance.Get() == this) instance.Reset();
}

// With A, B based on A, and C based on B, the lists come out as A, B, C for A, then B, C for B,
// and C alone for C. Each class climbs from its base upward until it meets the class being listed
// or runs out of registered bases.
void Lifetime::Build() {
    const std::vector<Registered>& all = Registrations();
    for (const Registered& r : all) {
        std::vector<std::type_index>& types = availableTypes[r.type];
        types = {r.type};
        // Every class below it, however deep.
        for (const Registered& other : all) {
            for (std::optional<std::type_index> b = other.base; b; ) {
                if (*b == r.type) {
                    types.push_back(other.type);
                    break;
                }
                const auto up = std::find_if(all.begin(), all.end(), [&](const Registered& x) { return x.type == *b; });
                b = up != all.end() ? up->base : std::nullopt;
            }
        }
    }
    for (const Registered& r : all) AddTreeType(r.type);
}

// Registration order does not matter: a class listed before its base makes the base's node by
// recursion, and the base's later turn finds that node. A base that is not registered leaves the
// node a root.
DelegateTree* Lifetime::AddTreeType(std::type_index type) {
    if (auto it = delegateTrees.find(type); it != delegateTrees.end()) return it->second.get();
    const std::vector<Registered>& all = Registrations();
    const auto reg = std::find_if(all.begin(), all.end(), [&](const Registered& r) { return r.type == type; });
    if (reg == all.end()) return nullptr;  // not a lifetime class
    auto node = std::make_unique<DelegateTree>();
    node->name = reg->name;
    node->type = type;
    // The map owns the node; parent and childs hold plain pointers, which stay valid as the map
    // grows because the node itself does not move.
    DelegateTree* made = node.get();
    delegateTrees.emplace(type, std::move(node));
    if (reg->base) {
        if (DelegateTree* parent = AddTreeType(*reg->base)) {
            parent->childs.push_back(made);
            made->parent = parent;
        }
    }
    return made;
}

DelegateTree* Lifetime::NodeOf(std::type_index type) {
    const auto it = delegateTrees.find(type);
    return it != delegateTrees.end() ? it->second.get() : nullptr;
}

const DelegateTree* Lifetime::Node(std::type_index type) const {
    const auto it = delegateTrees.find(type);
    return it != delegateTrees.end() ? it->second.get() : nullptr;
}

std::optional<std::vector<std::type_index>> Lifetime::GetRequiredTypes(std::type_index type) {
    Lifetime& l = Instance();
    const auto it = l.availableTypes.find(type);
    if (it == l.availableTypes.end()) return std::nullopt;
    return it->second;
}

// Breadth first, without the node itself: children B and C, with D under B, come out as B, C, D.
std::vector<DelegateTree*> Lifetime::Descendants(DelegateTree& node) const {
    std::vector<DelegateTree*> out;
    std::deque<DelegateTree*> work(node.childs.begin(), node.childs.end());
    while (!work.empty()) {
        DelegateTree* n = work.front();
        work.pop_front();
        out.push_back(n);
        work.insert(work.end(), n->childs.begin(), n->childs.end());
    }
    return out;
}

namespace {
CallbackSet& ListOf(DelegateTree& n, int stage) {
    return stage == 0 ? n.constructedDelegate : stage == 1 ? n.initializedDelegate : n.disposedDelegate;
}
}  // namespace

void Lifetime::Invoke(int stage, ILifetimeBase& object) {
    // typeid gives the object's most derived class, and that exact class must be registered for
    // the event to go to any list.
    DelegateTree* node = NodeOf(typeid(object));
    if (node == nullptr) return;
    // Cached before the listeners run, so one that asks for the cached objects already finds this
    // one; a disposed object is likewise out of the cache before its listeners run.
    if (stage == 1) node->cache.push_back({object.GetInstanceID(), &object});
    if (stage == 2) {
        const auto it = std::find_if(node->cache.begin(), node->cache.end(),
                                     [&](const Cached& c) { return c.id == object.GetInstanceID(); });
        if (it != node->cache.end()) node->cache.erase(it);
    }
    ListOf(*node, stage).Invoke(object);
    for (DelegateTree* d : Descendants(*node)) ListOf(*d, stage).Invoke(object);
    for (DelegateTree* up = node->parent; up != nullptr; up = up->parent) ListOf(*up, stage).Invoke(object);
    for (DelegateTree* i : node->interfaces) ListOf(*i, stage).Invoke(object);
}

void Lifetime::OnConstructed(ILifetimeBase& object) { Instance().Invoke(0, object); }
void Lifetime::OnInitialized(ILifetimeBase& object) { Instance().Invoke(1, object); }
void Lifetime::OnDisposed(ILifetimeBase& object) {
    // While the game is torn down the registry may be gone already: nothing is left to tell.
    if (Lifetime* l = Existing()) l->Invoke(2, object);
}

int Lifetime::Add(std::type_index type, int stage, Callback cb) {
    DelegateTree* node = NodeOf(type);
    if (node == nullptr) {
        engine::Log::Error("Lifetime: no registered class {0}", type.name());
        return 0;
    }
    return ListOf(*node, stage).Add(std::move(cb));
}

void Lifetime::RemoveCb(std::type_index type, int stage, int token) {
    if (DelegateTree* node = NodeOf(type)) ListOf(*node, stage).Remove(token);
}

Lifetime::Tokens Lifetime::AddBoth(std::type_index type, Callback initialized, Callback disposed, bool useCached) {
    Tokens t;
    if (disposed) t.disposed = Add(type, 2, std::move(disposed));
    if (!initialized) return t;
    t.initialized = Add(type, 1, initialized);
    if (useCached) {
        if (DelegateTree* node = NodeOf(type)) {
            // A callback may initialize or destroy objects and so change the cache, hence the
            // copy.
            const std::vector<Cached> live = node->cache;
            for (const Cached& c : live) {
                if (c.instance != nullptr) initialized(*c.instance);
            }
        }
    }
    return t;
}

// An object of the class itself wins over one of a subclass, and within one class the one
// initialized first wins.
ILifetimeBase* Lifetime::FirstCached(std::type_index type) {
    DelegateTree* node = NodeOf(type);
    if (node == nullptr) return nullptr;
    if (!node->cache.empty()) return node->cache.front().instance;
    for (DelegateTree* d : Descendants(*node)) {
        if (!d->cache.empty()) return d->cache.front().instance;
    }
    return nullptr;
}

std::vector<ILifetimeBase*> Lifetime::AllCached(std::type_index type) {
    std::vector<ILifetimeBase*> out;
    DelegateTree* node = NodeOf(type);
    if (node == nullptr) return out;
    for (const Cached& c : node->cache) out.push_back(c.instance);
    for (DelegateTree* d : Descendants(*node)) {
        for (const Cached& c : d->cache) {
            if (std::find(out.begin(), out.end(), c.instance) == out.end()) out.push_back(c.instance);
        }
    }
    return out;
}

LIFETIME_CLASS(LifetimeBehaviour, void);

}  // namespace lifetime
