// The lifetime stages and their registry, and the pools of reused copies.
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "lifetime/Lifetime.h"
#include "lifetime/Pool.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// Checks when lifetime callbacks fire and in what order, which objects the class cache answers
// with, and how a template pool grows, hands out copies and takes them back. Objects are built
// first and their stages come in a later engine frame, so the tests make or change an object, call
// Run and then look at the result. The pool tests build copies of a small JSON template whose
// component writes its stages through a shared pointer into the fixture's log.
constexpr double kFrame = 1.0 / 60.0;

// Two classes beside each other under the base, as the advertising's two are.
class FirstKind : public lifetime::LifetimeBehaviour {};
class SecondKind : public lifetime::LifetimeBehaviour {};
LIFETIME_CLASS(FirstKind, lifetime::LifetimeBehaviour);
LIFETIME_CLASS(SecondKind, lifetime::LifetimeBehaviour);

// A pooled part that writes down its stages.
std::vector<std::string>* stages = nullptr;
// The name is read when the stage runs, not when the copy is built, so a test can rename a copy
// before the next frame and then find its entries by that name.
class Counted : public lifetime::PoolableLifetimeBehaviour {
public:
    void Initialize() override {
        if (stages) stages->push_back("init " + GetSceneObject().name);
    }
    void Dispose() override {
        if (stages) stages->push_back("dispose " + GetSceneObject().name);
    }
};
LIFETIME_CLASS(Counted, lifetime::PoolableLifetimeBehaviour);
// The pool fixture's JSON names the component by this string, so the two must stay equal.
ENGINE_COMPONENT(Counted, "TestPooledCounted") {}

class LifetimeTest : public ::testing::Test {
protected:
    // The new component is not initialized yet on return, which leaves the caller time to
    // subscribe before the next Run.
    template <typename T>
    T* Make(const char* name) {
        return engine.CreateObject(name)->AddComponent<T>();
    }
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(kFrame);
    }
    // Declared before the engine, so it is destroyed after it and still stands while the engine
    // shuts down.
    testing_support::QuietLog log;
    engine::Engine engine;
};

TEST_F(LifetimeTest, OwnCallbacksRunBeforeClassWideOnesAndALateSubscriberRunsOnceAtOnce) {
    std::vector<std::string> calls;
    // The callback holds the local vector by reference, so the token is given back at the end of
    // the test, before the vector goes.
    const auto token = lifetime::Lifetime::AddInitializedCallback<lifetime::LifetimeBehaviour>(
        [&](lifetime::ILifetimeBase& o) { calls.push_back("class " + std::to_string(o.GetInstanceID())); });
    FirstKind* a = Make<FirstKind>("A");
    // Subscribed after the class-wide callback and still expected first: the order comes from the
    // kind of subscription, not from the time it was made.
    a->SubscribeInitialized([&](lifetime::ILifetimeBase&) { calls.push_back("own"); });
    SecondKind* b = Make<SecondKind>("B");
    Run();
    EXPECT_EQ(calls, (std::vector<std::string>{"own", "class " + std::to_string(a->GetInstanceID()),
                                               "class " + std::to_string(b->GetInstanceID())}));

    int late = 0;
    a->SubscribeInitialized([&](lifetime::ILifetimeBase&) { ++late; });
    Run(3);
    EXPECT_EQ(late, 1) << "subscribed after its first frame: called at once, and only then";
    lifetime::Lifetime::RemoveInitializedCallback<lifetime::LifetimeBehaviour>(token);
}

TEST_F(LifetimeTest, TheCacheHoldsTheLiveObjectsOfAClassAndItsDerivedOnes) {
    using lifetime::Lifetime;
    EXPECT_EQ(Lifetime::GetCached<lifetime::LifetimeBehaviour>(), nullptr);
    SecondKind* b = Make<SecondKind>("B");
    Run();
    FirstKind* a = Make<FirstKind>("A");
    Run();
    // No object is exactly the base: the first derived class with a live one answers.
    lifetime::LifetimeBehaviour* first = Lifetime::GetCached<lifetime::LifetimeBehaviour>();
    EXPECT_TRUE(first == a || first == b);
    EXPECT_EQ(Lifetime::GetCachedList<lifetime::LifetimeBehaviour>().size(), 2u);

    std::vector<int> seen;
    // No frame runs between this call and the check, so b is reported from within the call itself;
    // a is a FirstKind and stays out.
    Lifetime::AddCallbacks<SecondKind>([&](lifetime::ILifetimeBase& o) { seen.push_back(o.GetInstanceID()); },
                                       nullptr, true);
    EXPECT_EQ(seen, std::vector<int>{b->GetInstanceID()}) << "objects initialized before the call";

    engine.DestroyImmediate(&b->GetSceneObject());
    EXPECT_EQ(Lifetime::GetCached<SecondKind>(), nullptr) << "a destroyed component leaves the cache";
    // With b gone only a is left, so the answer for the base is now exact, where either object was
    // accepted before.
    EXPECT_EQ(Lifetime::GetCached<lifetime::LifetimeBehaviour>(), a);
    const auto types = Lifetime::GetRequiredTypes(typeid(lifetime::LifetimeBehaviour));
    ASSERT_TRUE(types);
    // The base itself comes first; the derived classes are looked up anywhere in the list, so
    // their order does not matter here.
    EXPECT_EQ(types->front(), std::type_index(typeid(lifetime::LifetimeBehaviour)));
    for (const std::type_index t : {std::type_index(typeid(FirstKind)), std::type_index(typeid(SecondKind))}) {
        EXPECT_NE(std::find(types->begin(), types->end(), t), types->end()) << t.name();
    }
    EXPECT_FALSE(Lifetime::GetRequiredTypes(typeid(int)));

    // A second registry removes its own object.
    engine::SceneObject* extra = engine.CreateObject("Extra");
    extra->AddComponent<Lifetime>();
    Run();
    EXPECT_EQ(engine.Find("Extra"), nullptr);
    EXPECT_NE(Lifetime::Existing(), nullptr);
}

class PoolTest : public LifetimeTest {
protected:
    PoolTest() {
        // Set before the pool is built, so no stage of a copy is missed.
        stages = &log_;
        tmpl = engine::Template::FromJson(nlohmann::json::parse(R"({"name": "Copy", "components": [{"class": "TestPooledCounted"}]})"));
        pool = engine.CreateObject("TemplatesPool")->AddComponent<lifetime::TemplatesPool>();
        pool->AddPool(tmpl, 0);
    }
    // Runs before log_ and the base fixture's engine are destroyed, so a copy disposed during the
    // engine's shutdown does not write into a vector that is gone.
    ~PoolTest() override { stages = nullptr; }
    lifetime::Pool& ThePool() { return *pool->PoolOf(tmpl); }
    engine::SceneObject* Out() { return pool->GetInstance(tmpl, nullptr, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0)); }

    std::vector<std::string> log_;
    engine::Template tmpl;
    lifetime::TemplatesPool* pool = nullptr;
};

TEST_F(PoolTest, APoolStartsAtElevenInactiveCopiesAndGrowsOneAFrameToFifteen) {
    EXPECT_EQ(ThePool().inPoolObjects.size(), 11u);
    for (const lifetime::PoolObject& p : ThePool().inPoolObjects) EXPECT_FALSE(p.object->ActiveSelf());
    std::vector<int> totals;
    for (int f = 0; f < 6; ++f) {
        Run();
        totals.push_back(ThePool().Total());
    }
    // Eleven at the start and one more each frame gives 12, 13, 14 and 15; the last two frames add
    // nothing.
    EXPECT_EQ(totals, (std::vector<int>{12, 13, 14, 15, 15, 15}));
}

TEST_F(PoolTest, TwelveHandedOutAtOnceRaiseTheTargetAndBuildTheTwelfthAtOnce) {
    engine::SceneObject* last = nullptr;
    // No frame runs in this loop, so the pool cannot grow between calls: eleven copies are ready
    // and the twelfth has to be built inside Out.
    for (int i = 0; i < 12; ++i) last = Out();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(ThePool().MaxObjects(), 11);
    EXPECT_EQ(ThePool().outOfPoolObjects.size(), 12u);
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_EQ(last->GetTransform().Position(), glm::vec3(1, 2, 3));
}

TEST_F(PoolTest, EveryHandOutInitializesAndEveryReturnDisposesAndAReturnInTheSameFrameIsNeverPicked) {
    engine::SceneObject* copy = Out();
    // Renamed before the first Run, so even the first stage is logged as "init first"; the name
    // stays with the copy through its return.
    copy->name = "first";
    Run();
    EXPECT_TRUE(pool->RestoreInstance(*copy));
    EXPECT_FALSE(copy->ActiveSelf());
    // The same copy out again: initialized anew.
    while (ThePool().inPoolObjects.size() > 1) Out();
    // The loop above leaves a single copy in the pool, and it is the one returned earlier: a
    // returned copy waits behind the others.
    EXPECT_EQ(Out(), copy);
    Run();
    std::vector<std::string> ofFirst;
    for (const std::string& s : log_) {
        if (s.ends_with(" first")) ofFirst.push_back(s);
    }
    EXPECT_EQ(ofFirst, (std::vector<std::string>{"init first", "dispose first", "init first"}));
    EXPECT_NE(lifetime::Lifetime::GetCached<Counted>(), nullptr) << "handed out: in its class's cache";

    // The Run above has settled the earlier hand-outs, so whatever the log gains from here would
    // come from the brief copy.
    log_.clear();
    engine::SceneObject* brief = Out();
    EXPECT_TRUE(pool->RestoreInstance(*brief));
    Run();
    EXPECT_TRUE(log_.empty()) << "released before it was ever picked";

    engine::SceneObject* stranger = engine.CreateObject("Stranger");
    // An object of no pool is answered with false, yet it is switched off all the same.
    EXPECT_FALSE(pool->RestoreInstance(*stranger));
    EXPECT_FALSE(stranger->ActiveSelf());
}

}  // namespace
