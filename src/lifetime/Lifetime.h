#pragma once
// A three-stage lifetime for components (constructed, initialized, disposed) with
// callbacks per object, and `Lifetime`, the registry through which any code hears
// of those stages for every object of a class and asks for the live ones.
//
// Classes take part by deriving from LifetimeBehaviour (or PoolableLifetimeBehaviour)
// and being registered with their base once:
//     LIFETIME_CLASS(AdController, LifetimeBehaviour);

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace lifetime {

// Unique among live objects; never reused within a run.
int NextInstanceId();

class ISceneInstanced {
public:
    virtual ~ISceneInstanced() = default;
    virtual int GetInstanceID() const = 0;
};

class ILifetimeBase : public virtual ISceneInstanced {};

using Callback = std::function<void(ILifetimeBase&)>;

class ILifetimeConstructable : public virtual ILifetimeBase {
public:
    // Tokens for Unsubscribe: callbacks have no identity of their own.
    virtual int SubscribeConstructed(Callback callback) = 0;
    virtual void UnsubscribeConstructed(int token) = 0;
    virtual void FireConstructedEvent() = 0;
};
class ILifetimeInitializable : public virtual ILifetimeBase {
public:
    virtual int SubscribeInitialized(Callback callback) = 0;
    virtual void UnsubscribeInitialized(int token) = 0;
    virtual void FireInitializedEvent() = 0;
};
class ILifetimeDisposable : public virtual ILifetimeBase {
public:
    virtual int SubscribeDisposed(Callback callback) = 0;
    virtual void UnsubscribeDisposed(int token) = 0;
    virtual void FireDisposedEvent() = 0;
};
class ILifetime : public ILifetimeConstructable, public ILifetimeInitializable, public ILifetimeDisposable {};

// An ordered list of callbacks with tokens.
class CallbackSet {
public:
    int Add(Callback fn);
    void Remove(int token);
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    // Calls the list as it was when the call began.
    void Invoke(ILifetimeBase& object) const;

private:
    std::vector<std::pair<int, Callback>> entries_;
    int last_ = 0;
};

// The stage flags and own callback lists both base components share. `keepLists`:
// the pooled base calls its initialized and disposed subscribers on every cycle.
class LifetimeEvents {
public:
    enum class Stage { Constructed, Initialized, Disposed };
    int Subscribe(Stage stage, ILifetimeBase& self, Callback callback, bool callIfReached, bool storeIfReached);
    void Unsubscribe(Stage stage, int token) { List(stage).Remove(token); }
    // Sets the stage's flag, calls its own subscribers (emptying the list unless
    // `keep`), then the registry's class-wide ones.
    void Fire(Stage stage, ILifetimeBase& self, bool keep);
    bool Reached(Stage stage) const { return reached_[static_cast<int>(stage)]; }
    void Forget(Stage stage) { reached_[static_cast<int>(stage)] = false; }

private:
    CallbackSet& List(Stage stage) { return lists_[static_cast<int>(stage)]; }
    CallbackSet lists_[3];
    bool reached_[3] = {false, false, false};
};

class LifetimeBehaviour : public engine::Component, public ILifetime {
public:
    LifetimeBehaviour();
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

    // What a class does at its stages.
    virtual void Construct() {}
    virtual void Initialize() {}
    virtual void Dispose() {}

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

protected:
    bool constructed = false;
    bool initialized = false;

private:
    int id_;
    LifetimeEvents events_;
};

// One registered class: its place among the others, its live objects and its
// class-wide callbacks.
struct Cached {
    int id = 0;
    ILifetimeBase* instance = nullptr;
};

struct DelegateTree {
    std::string name;
    std::type_index type = typeid(void);
    DelegateTree* parent = nullptr;
    std::vector<DelegateTree*> childs;
    std::vector<DelegateTree*> interfaces;  // interfaces that extend ILifetime (none in this game)
    std::vector<Cached> cache;               // live objects of exactly this class, in initialized order
    CallbackSet constructedDelegate;
    CallbackSet initializedDelegate;
    CallbackSet disposedDelegate;
};

// Registers a class and its registered base (none for a root) before any registry is built.
void RegisterClass(std::string name, std::type_index type, std::optional<std::type_index> base);

class Lifetime : public engine::Component {
public:
    // The registry, made on a kept scene object "Lifetime" when there is none.
    static Lifetime& Instance();
    // The registry if one exists (nothing is made while the game is torn down).
    static Lifetime* Existing();

    static void OnConstructed(ILifetimeBase& object);
    static void OnInitialized(ILifetimeBase& object);
    static void OnDisposed(ILifetimeBase& object);

    template <typename T> static int AddConstructedCallback(Callback cb) { return Instance().Add(typeid(T), 0, std::move(cb)); }
    template <typename T> static int AddInitializedCallback(Callback cb) { return Instance().Add(typeid(T), 1, std::move(cb)); }
    template <typename T> static int AddDisposedCallback(Callback cb) { return Instance().Add(typeid(T), 2, std::move(cb)); }
    template <typename T> static void RemoveConstructedCallback(int token) { Instance().RemoveCb(typeid(T), 0, token); }
    template <typename T> static void RemoveInitializedCallback(int token) { Instance().RemoveCb(typeid(T), 1, token); }
    template <typename T> static void RemoveDisposedCallback(int token) { Instance().RemoveCb(typeid(T), 2, token); }

    // Tokens of the callbacks added (0 for one not given).
    struct Tokens {
        int initialized = 0;
        int disposed = 0;
    };
    // With `useCached`, the initialized callback also runs once for each live object, in cache order.
    template <typename T>
    static Tokens AddCallbacks(Callback initializedCallback, Callback disposedCallback, bool useCached) {
        return Instance().AddBoth(typeid(T), std::move(initializedCallback), std::move(disposedCallback), useCached);
    }
    template <typename T>
    static void RemoveCallbacks(Tokens tokens) {
        if (tokens.initialized != 0) RemoveInitializedCallback<T>(tokens.initialized);
        if (tokens.disposed != 0) RemoveDisposedCallback<T>(tokens.disposed);
    }

    // The first live object of class T or of a class derived from it.
    template <typename T>
    static T* GetCached() {
        ILifetimeBase* o = Instance().FirstCached(typeid(T));
        return o != nullptr ? dynamic_cast<T*>(o) : nullptr;
    }
    template <typename T>
    static std::vector<T*> GetCachedList() {
        std::vector<T*> out;
        GetCachedList<T>(out);
        return out;
    }
    template <typename T>
    static void GetCachedList(std::vector<T*>& out) {
        for (ILifetimeBase* o : Instance().AllCached(typeid(T))) {
            if (T* t = dynamic_cast<T*>(o)) out.push_back(t);
        }
    }
    // The class itself and every registered class derived from it; none for an unregistered one.
    static std::optional<std::vector<std::type_index>> GetRequiredTypes(std::type_index type);

    const DelegateTree* Node(std::type_index type) const;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Build();
    DelegateTree* AddTreeType(std::type_index type);
    DelegateTree* NodeOf(std::type_index type);
    void Invoke(int stage, ILifetimeBase& object);
    int Add(std::type_index type, int stage, Callback cb);
    void RemoveCb(std::type_index type, int stage, int token);
    Tokens AddBoth(std::type_index type, Callback initialized, Callback disposed, bool useCached);
    ILifetimeBase* FirstCached(std::type_index type);
    std::vector<ILifetimeBase*> AllCached(std::type_index type);
    std::vector<DelegateTree*> Descendants(DelegateTree& node) const;

    std::map<std::type_index, std::unique_ptr<DelegateTree>> delegateTrees;
    std::map<std::type_index, std::vector<std::type_index>> availableTypes;
};

// Utilities.
namespace Helper {
// True if any non-empty element of `a` equals any element of `b`.
template <typename T>
bool Contains(const std::vector<T>& a, const std::vector<T>& b) {
    for (const T& x : a) {
        if (x == T{}) continue;
        for (const T& y : b) {
            if (x == y) return true;
        }
    }
    return false;
}
}  // namespace Helper

// Removes the first element with the object's instance id; false when there is none.
template <typename P>
bool RemoveBySceneID(std::vector<P>& list, const ISceneInstanced& object) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it != nullptr && (*it)->GetInstanceID() == object.GetInstanceID()) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

template <typename T, typename Base>
struct ClassRegistration {
    explicit ClassRegistration(const char* name) {
        static_assert(std::is_base_of_v<ILifetimeBase, T>);
        if constexpr (std::is_void_v<Base>) {
            RegisterClass(name, typeid(T), std::nullopt);
        } else {
            static_assert(std::is_base_of_v<Base, T>);
            RegisterClass(name, typeid(T), std::type_index(typeid(Base)));
        }
    }
};

#define LIFETIME_CONCAT_INNER(a, b) a##b
#define LIFETIME_CONCAT(a, b) LIFETIME_CONCAT_INNER(a, b)
// Registers `Type` with its registered base class (void for a root).
#define LIFETIME_CLASS(Type, Base) \
    static const ::lifetime::ClassRegistration<Type, Base> LIFETIME_CONCAT(lifetimeClass_, __LINE__)(#Type)

}  // namespace lifetime
