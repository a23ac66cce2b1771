// The order and rules of the engine's lifecycle calls.
#include "engine/core/Scene.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using engine::Engine;
using testing_support::Recorder;
using testing_support::RunFrames;

namespace {

std::vector<std::string> Without(const std::vector<std::string>& j, const std::string& call) {
    std::vector<std::string> out;
    for (const auto& s : j) {
        if (s.find(call) == std::string::npos) out.push_back(s);
    }
    return out;
}

TEST(Lifecycle, CallsComeInEngineOrder) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    auto* a = e.CreateObject("A")->AddComponent<Recorder>();
    a->label = "a";  // set after creation: journal is not yet attached for create/enable
    a->journal = &j;
    auto* b = e.CreateObject("B")->AddComponent<Recorder>();
    b->journal = &j;
    b->label = "b";
    e.Frame(0.02);  // exactly one physics step
    EXPECT_EQ(j, (std::vector<std::string>{"a.first", "b.first", "a.step", "b.step", "a.frame", "b.frame",
                                           "a.late", "b.late"}));
}

TEST(Lifecycle, CreationAndEnableHappenAtOnceOnActiveObjects) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    engine::SceneObject* o = e.CreateObject("A");
    o->SetActive(false);
    // Components attached to an inactive object wait until it wakes.
    struct Early : Recorder {
        Early(std::vector<std::string>* jj) { journal = jj; }
    };
    auto* r = o->AddComponent<Early>(&j);
    EXPECT_TRUE(j.empty());
    o->SetActive(true);
    EXPECT_EQ(j, (std::vector<std::string>{"r.create", "r.enable"}));
    r->SetEnabled(false);
    r->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(j, (std::vector<std::string>{"r.create", "r.enable", "r.disable", "r.enable", "r.disable"}));
    // A disabled component gets no per-frame calls and no first frame until enabled.
    o->SetActive(true);
    r->SetEnabled(false);
    j.clear();
    RunFrames(e, 2);
    EXPECT_TRUE(j.empty());
    j.clear();
    r->SetEnabled(true);
    e.Frame(1.0 / 60.0);
    EXPECT_EQ(Without(j, "step"), (std::vector<std::string>{"r.enable", "r.first", "r.frame", "r.late"}));
}

// A component made during play gets its first frame before its first per-frame call.
class Spawner : public Recorder {
public:
    void OnFrame() override {
        Recorder::OnFrame();
        if (!spawned) {
            spawned = true;
            auto* child = engine::Engine::Get().CreateObject("Child")->AddComponent<Recorder>();
            child->journal = journal;
            child->label = "c";
        }
    }
    bool spawned = false;
};

TEST(Lifecycle, ObjectsMadeDuringPlayStartBeforeTheirFirstFrame) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    auto* s = e.CreateObject("S")->AddComponent<Spawner>();
    s->journal = &j;
    s->label = "s";
    e.Frame(0.01);  // no physics step this frame
    e.Frame(0.01);  // one
    EXPECT_EQ(j, (std::vector<std::string>{"s.first", "s.frame", "s.late", "c.first", "s.step", "c.step", "s.frame",
                                           "c.frame", "s.late", "c.late"}));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    engine::SceneObject* parent = e.CreateObject("P");
    auto* p = parent->AddComponent<Recorder>();
    p->journal = &j;
    p->label = "p";
    engine::SceneObject* child = e.CreateObject("C");
    child->GetTransform().SetParent(&parent->GetTransform());
    auto* c = child->AddComponent<Recorder>();
    c->journal = &j;
    c->label = "c";
    e.Frame(0.01);
    engine::Ref<engine::SceneObject> parentRef(parent);
    engine::Ref<Recorder> childComp(c);
    j.clear();

    e.Destroy(parent);
    EXPECT_TRUE(parentRef);  // still there for the rest of the frame
    EXPECT_EQ(e.Find("C"), child);
    e.Frame(0.01);
    // The frame still ran for both, then children went before their parent.
    EXPECT_EQ(Without(j, "step"), (std::vector<std::string>{"p.frame", "c.frame", "p.late", "c.late", "c.disable", "c.destroy",
                                           "p.disable", "p.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childComp);
    EXPECT_EQ(childComp.Get(), nullptr);
    EXPECT_EQ(e.Find("C"), nullptr);
}

TEST(Lifecycle, ImmediateDestroyAndComponentDestroy) {
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    engine::SceneObject* o = e.CreateObject("O");
    auto* a = o->AddComponent<Recorder>();
    a->journal = &j;
    auto* b = o->AddComponent<Recorder>();
    b->journal = &j;
    b->label = "b";
    engine::Ref<Recorder> ra(a), rb(b);
    e.Destroy(a);
    EXPECT_EQ(o->GetComponent<Recorder>(), a);
    e.Frame(0.01);
    EXPECT_FALSE(ra);
    EXPECT_EQ(o->GetComponent<Recorder>(), b);
    e.DestroyImmediate(o);
    EXPECT_FALSE(rb);
    EXPECT_EQ(e.ObjectCount(), 0);
}

// Notes, when destroyed, what is left around it: its parent's children, the scene's roots and
// the object count; the one named "C" also destroys "B" and makes a new object "D".
struct Watcher : Recorder {
    void OnDestroy() override {
        Recorder::OnDestroy();
        Engine& e = Engine::Get();
        std::string seen = label + " sees";
        if (engine::Transform* parent = GetTransform().Parent()) {
            for (engine::Transform* c : parent->Children()) seen += " " + c->GetSceneObject().name;
        }
        seen += " |";
        for (engine::SceneObject* r : GetSceneObject().GetScene()->Roots()) seen += " " + r->name;
        journal->push_back(seen + " | " + std::to_string(e.ObjectCount()));
        if (label == "C") {
            if (engine::SceneObject* b = e.Find("B")) e.DestroyImmediate(b);
            auto* d = e.CreateObject("D")->AddComponent<Recorder>();
            d->journal = journal;
            d->label = "D";
        }
    }
};

TEST(Lifecycle, TeardownKeepsItsOrderAndWhatEachOnDestroySees) {
    struct Case {
        const char* name;
        std::function<void(std::unique_ptr<Engine>&)> tearDown;
        std::vector<std::string> journal;
    } cases[] = {
        {"the engine at quit",
         [](std::unique_ptr<Engine>& e) { e.reset(); },
         {"A1x.disable", "A1x.destroy", "A1x sees A1x | A B C | 6", "A1.disable", "A1.destroy", "A1 sees A1 A2 | A B C | 5",
          "A2.disable", "A2.destroy", "A2 sees A2 | A B C | 4", "A.disable", "A.destroy", "A sees | A B C | 3",
          "B.disable", "B.destroy", "B sees | B C | 2", "C.disable", "C.destroy", "C sees | C | 1", "D.disable",
          "D.destroy"}},
        {"a parent destroyed at the end of a frame",
         [](std::unique_ptr<Engine>& e) {
             e->Destroy(e->Find("A"));
             e->Destroy(e->Find("C"));
             e->Frame(0.01);
         },
         {"A1x.disable", "A1x.destroy", "A1x sees A1x | A B C | 6", "A1.disable", "A1.destroy", "A1 sees A1 A2 | A B C | 5",
          "A2.disable", "A2.destroy", "A2 sees A2 | A B C | 4", "A.disable", "A.destroy", "A sees | A B C | 3",
          "C.disable", "C.destroy", "C sees | B C | 2", "B.disable", "B.destroy", "B sees | B C | 2"}},
        {"a child destroyed at once", [](std::unique_ptr<Engine>& e) { e->DestroyImmediate(e->Find("A1")); },
         {"A1x.disable", "A1x.destroy", "A1x sees A1x | A B C | 6", "A1.disable", "A1.destroy",
          "A1 sees A1 A2 | A B C | 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> j;
        auto e = std::make_unique<Engine>();
        const auto make = [&](const char* name, engine::SceneObject* parent) {
            engine::SceneObject* o = e->CreateObject(name);
            if (parent != nullptr) o->GetTransform().SetParent(&parent->GetTransform());
            auto* w = o->AddComponent<Watcher>();
            w->journal = &j;
            w->label = name;
            return o;
        };
        engine::SceneObject* a = make("A", nullptr);
        make("A1x", make("A1", a));
        make("A2", a);
        make("B", nullptr);
        make("C", nullptr);
        e->Frame(0.01);
        j.clear();
        c.tearDown(e);
        EXPECT_EQ(Without(Without(Without(j, "frame"), "late"), "step"), c.journal);
    }
}

TEST(Lifecycle, AFaultInOneComponentIsLoggedAndTheFrameGoesOn) {
    testing_support::QuietLog log;
    std::vector<std::string> j;  // outlives the engine, whose shutdown still reports
    Engine e;
    struct Faulty : engine::Component {
        void OnFrame() override { throw std::out_of_range("key not found"); }
    };
    e.CreateObject("F")->AddComponent<Faulty>();
    auto* r = e.CreateObject("R")->AddComponent<Recorder>();
    r->journal = &j;
    e.Frame(0.01);
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_NE(std::find(j.begin(), j.end(), "r.frame"), j.end());
}

}  // namespace
