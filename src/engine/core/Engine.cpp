/*
 * Owns the scene objects and drives them frame by frame: time and input first, then fixed physics
 * steps, per-frame calls, routines and rendering, and last the queued destroys and scene changes.
 * Objects sit in objects_ and their components in order_, which sets the order of the calls; a
 * destroyed entry becomes null and loops skip it until Compact closes the gap. The lifecycle calls
 * made here go through SafeCall, while flags on each component keep OnCreate and OnFirstFrame to
 * one call and pair OnEnable with OnDisable. LoadScene and LoadSceneInSteps only note a request,
 * which the end of a frame carries out.
 */
#include "engine/core/Engine.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevice.h"
#include "engine/input/PointerLock.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include <optional>
#include <cassert>

namespace engine {
namespace {
// The running engine, set by the constructor and cleared at the end of the destructor; Get and
// Exists read it.
Engine* current = nullptr;

// The points of a frame where waiting routines may go on. AfterPhysics comes once per physics
// step, so a frame can have several or none.
enum Phase { AfterPhysics = 0, AfterFrame = 1, AtEndOfFrame = 2 };
}  // namespace

// Time, input, pointer lock and last device are reached statically and outlive an engine, so they
// are reset here to keep one run's state out of the next.
Engine::Engine() {
    assert(current == nullptr && "only one engine at a time");
    current = this;
    Time::State() = TimeState{};
    Input::Get().Reset();
    PointerLock::Reset();
    LastInputDevice::Reset();
}

Engine::~Engine() {
    // Say goodbye to every component, as on quitting.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // The size is read again on each pass, so objects that an OnDestroy call creates are
        // destroyed as well.
        SceneObject* o = objects_[i].get();
        if (o != nullptr && o->transform_.Parent() == nullptr) DestroyNow(o);
    }
    routines_.clear();
    objects_.clear();
    // Cleared last, because OnDestroy calls above may still use Engine::Get().
    current = nullptr;
}

Engine& Engine::Get() {
    assert(current != nullptr && "no engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

// Adding a system twice has no effect. The list holds plain pointers, so a system must be removed
// before it is deleted.
void Engine::AddSystem(EngineSystem* system) {
    if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

// ---------------------------------------------------------------- frame loop

void Engine::SafeCall(Component* c, void (Component::*fn)()) {
    // A call through a Component member pointer is still virtual, so the subclass's override runs.
    try {
        (c->*fn)();
    } catch (const std::exception& e) {
        // A fault in one component's call is logged and skipped; the frame goes on.
        Log::ErrorAt(c, "{0}", e.what());
    }
}

// Gives OnFirstFrame to components that are created, active and not yet started. One that is
// inactive now is picked up by a later pass, so the call may come long after OnCreate.
void Engine::RunFirstFrames() {
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c == nullptr || c->started_ || !c->created_ || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a component that throws in OnFirstFrame is not asked again and
        // still gets its per-frame calls.
        c->started_ = true;
        SafeCall(c, &Component::OnFirstFrame);
    }
}

void Engine::CallOnAll(void (Component::*fn)()) {
    // Components added during the pass wait for the next one.
    const size_t n = order_.size();
    // Looping by index stays valid when a call adds components and order_ grows. Destroyed ones
    // leave a null in place, so the rest do not shift during the pass.
    for (size_t i = 0; i < n; ++i) {
        Component* c = order_[i];
        if (c == nullptr || !c->started_ || !c->IsActiveAndEnabled()) continue;
        SafeCall(c, fn);
    }
}

// Runs one frame; realSeconds is the real time since the last one. The order below is what
// components rely on: physics before OnFrame, OnFrame before OnLateFrame, and destroys after
// rendering.
void Engine::Frame(double realSeconds) {
    TimeState& t = Time::State();
    t.frameCount++;
    t.unscaledDelta = realSeconds;
    t.realtime += realSeconds;
    // The cap stops one long hitch from setting off a flood of physics steps. With maxDelta 0.1
    // and timeScale 0.5, a 2 second stall moves game time by 0.05 while realtime moves by 2.
    t.delta = std::min(realSeconds, t.maxDelta) * t.timeScale;
    t.time += t.delta;
    Input::Get().BeginFrame();
    PointerLock::BeginFrame();
    // The loop runs over a copy, so a system may add or remove systems from inside its call.
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->FrameStart();

    RunFirstFrames();

    accumulator_ += t.delta;
    // Game time is paid out in equal steps and the remainder is kept: with a step of 0.02, a delta
    // of 0.05 runs two steps and leaves 0.01. The small tolerance keeps rounding error from
    // pushing a due step into the next frame.
    while (accumulator_ >= t.fixedStep - 1e-9) {
        accumulator_ -= t.fixedStep;
        t.inPhysicsStep = true;
        t.fixedTime += t.fixedStep;
        CallOnAll(&Component::OnPhysicsStep);
        for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->PhysicsStep(static_cast<float>(t.fixedStep));
        ResumeRoutines(AfterPhysics);
        t.inPhysicsStep = false;
    }
    // The tolerance can let the last step overdraw by a hair; this drops the tiny debt.
    if (accumulator_ < 0) accumulator_ = 0;

    // A second pass, so components made during the physics steps get OnFirstFrame before their
    // first OnFrame.
    RunFirstFrames();
    CallOnAll(&Component::OnFrame);
    ResumeRoutines(AfterFrame);
    CallOnAll(&Component::OnLateFrame);
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->AfterLateFrame();
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->Render();
    ResumeRoutines(AtEndOfFrame);

    // Queued destroys wait until after rendering, so pointers to those objects stay good for the
    // rest of the frame.
    ProcessDestroys();
    // A plain scene change goes before a load in steps, which otherwise moves on by one step per
    // frame.
    if (!pendingScene_.empty()) {
        ChangeScene();
    } else if (stepped_ != nullptr) {
        StepSceneLoad();
    }
    Compact();
}

// ---------------------------------------------------------------- routines

namespace {
// Turns the wait a routine has just asked for into a point in time. Seconds counts scaled time and
// RealSeconds real time: a wait of 2 seconds at timeScale 0.5 takes 4 real seconds, and at
// timeScale 0 it does not end.
void NoteWait(RoutineState& s) {
    const TimeState& t = Time::State();
    const Wait& w = s.handle.promise().wait;
    s.suspendedFrame = t.frameCount;
    if (w.kind == Wait::Kind::Seconds) s.resumeAt = t.time + w.seconds;
    if (w.kind == Wait::Kind::RealSeconds) s.resumeAt = t.realtime + w.seconds;
}

// Runs a routine up to its next wait; false when it has ended. The old wait is cleared first, so
// NoteWait reads what the routine asked for in this run.
bool Resume(RoutineState& s) {
    s.handle.promise().wait = Wait{};
    s.handle.resume();
    if (s.handle.done()) {
        s.finished = true;
        return false;
    }
    NoteWait(s);
    return true;
}
}  // namespace

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    // Only the object has to be active; a disabled component can still start routines.
    if (owner == nullptr || !owner->GetSceneObject().ActiveInHierarchy()) {
        Log::Warning("A routine cannot start on an inactive object ({0})",
                     owner != nullptr ? owner->DebugName() : std::string("none"));
        return RoutineHandle();
    }
    // Listed before its first run, so a StopRoutinesOf call made from inside the routine finds it.
    routines_.push_back(state);
    owner->startedRoutines_ = true;
    Resume(*state);  // runs at once up to its first wait
    return RoutineHandle(state);
}

// Only marks the routines as finished, since this may be called from a routine while
// ResumeRoutines is going through the list; that pass removes them at its end. The flag spares
// components that never started a routine the search.
void Engine::StopRoutinesOf(const Component* owner) {
    if (owner == nullptr || !owner->startedRoutines_) return;
    for (auto& r : routines_) {
        if (r->owner == owner) r->finished = true;
    }
}

void Engine::ResumeRoutines(int phase) {
    const TimeState& t = Time::State();
    // Routines started during the pass are not visited until the next one; they have already run
    // up to their first wait.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<RoutineState> s = routines_[i];  // keeps it alive while it runs
        if (s->finished) continue;
        const Wait& w = s->handle.promise().wait;
        bool ready = false;
        // Without this, a routine started in OnFrame that waits for the next frame would go on in
        // the same frame, since AfterFrame follows OnFrame. Waits for a physics step or the end of
        // the frame skip the test and may end in the frame they began.
        const bool laterFrame = s->suspendedFrame < t.frameCount;
        switch (w.kind) {
            case Wait::Kind::PhysicsStep: ready = phase == AfterPhysics; break;
            case Wait::Kind::EndOfFrame: ready = phase == AtEndOfFrame; break;
            case Wait::Kind::None:
            case Wait::Kind::NextFrame: ready = phase == AfterFrame && laterFrame; break;
            case Wait::Kind::Seconds: ready = phase == AfterFrame && laterFrame && t.time >= s->resumeAt; break;
            case Wait::Kind::RealSeconds:
                ready = phase == AfterFrame && laterFrame && t.realtime >= s->resumeAt;
                break;
            case Wait::Kind::Until:
                if (phase == AfterFrame && laterFrame) {
                    try {
                        ready = !w.until || w.until();
                    } catch (const std::exception& e) {
                        Log::Error("Routine condition failed: {0}", e.what());
                        s->finished = true;
                    }
                }
                break;
            // A stopped routine counts as finished too, so whoever waits for it is not left
            // hanging. If the other one stands earlier in the list and ends in this pass, the
            // waiter goes on in the same pass.
            case Wait::Kind::Routine: ready = phase == AfterFrame && (!w.other || w.other->finished); break;
        }
        // Tested again because the until condition may itself have stopped this routine or failed.
        if (ready && !s->finished) Resume(*s);
    }
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& r) { return r->finished; });
}

// ---------------------------------------------------------------- objects

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> object) {
    // From here objects_ owns the object, but it has no scene and gets no calls until CreateObject
    // or MakeLive finishes the job.
    object->slot_ = objects_.size();
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

// Each component and object knows its place in order_ and objects_, so taking one out
// costs nothing however many there are; Compact renumbers them.
void Engine::ListInOrder(Component* c) {
    c->orderIndex_ = order_.size();
    order_.push_back(c);
}

void Engine::Unlist(Component* c) {
    // The entry is compared as well as the index, because a component that was never listed has
    // index 0, which may belong to another.
    if (c->orderIndex_ < order_.size() && order_[c->orderIndex_] == c) order_[c->orderIndex_] = nullptr;
    needsCompact_ = true;
}

SceneObject* Engine::CreateObject(const std::string& name) {
    if (activeScene_ == nullptr) CreateScene("Untitled");
    SceneObject* o = Adopt(std::make_unique<SceneObject>(name));
    o->scene_ = activeScene_;
    o->live_ = true;
    activeScene_->roots_.PushBack(o);
    return o;
}

// Counts inactive and kept objects too, but not the empty slots that destroyed ones leave until
// Compact.
int Engine::ObjectCount() const {
    int n = 0;
    for (const auto& o : objects_) {
        if (o) ++n;
    }
    return n;
}

// Gives a newly added component its place in the call order and, on an active object, wakes it at
// once with OnCreate and then OnEnable.
void Engine::RegisterComponent(Component* c) {
    ListInOrder(c);
    SceneObject& o = c->GetSceneObject();
    if (!o.ActiveInHierarchy()) return;  // woken when the object first becomes active
    if (!c->created_) {
        c->created_ = true;
        SafeCall(c, &Component::OnCreate);
    }
    // Checked after OnCreate, which may have disabled the component, asked for its destruction, or
    // switched it off and on so that OnEnabledChanged has already called OnEnable.
    if (c->enabled_ && !c->enableCalled_ && !c->IsDestroyRequested()) {
        c->enableCalled_ = true;
        SafeCall(c, &Component::OnEnable);
    }
}

void Engine::OnActiveChanged(SceneObject& object, bool nowActive) {
    // Copy: a call may add components to the object.
    std::vector<Component*> comps;
    for (auto& c : object.components_) comps.push_back(c.get());
    // Handles this object's components only and does not go down to its children; MakeLive calls
    // it for each object of a tree.
    for (Component* c : comps) {
        if (nowActive) {
            if (!c->created_) {
                c->created_ = true;
                SafeCall(c, &Component::OnCreate);
            }
            if (c->enabled_ && !c->enableCalled_) {
                c->enableCalled_ = true;
                SafeCall(c, &Component::OnEnable);
            }
        } else {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                SafeCall(c, &Component::OnDisable);
            }
            // Deactivating the object ends its routines for good; they do not go on when it
            // becomes active again. Disabling a component leaves them running.
            StopRoutinesOf(c);
        }
    }
}

// Before OnCreate only the flag changes, and OnActiveChanged makes both calls when the object
// first becomes active. On an inactive object, too, the call waits until then.
void Engine::OnEnabledChanged(Component& c) {
    if (c.enabled_) {
        if (c.GetSceneObject().ActiveInHierarchy() && c.created_ && !c.enableCalled_) {
            c.enableCalled_ = true;
            SafeCall(&c, &Component::OnEnable);
        }
    } else if (c.enableCalled_) {
        c.enableCalled_ = false;
        SafeCall(&c, &Component::OnDisable);
    }
}

// Brings built trees into a scene; null means the active one, made if there is none. Objects are
// collected parent before child, which becomes their call order.
void Engine::MakeLive(const std::vector<SceneObject*>& roots, Scene* scene) {
    if (scene == nullptr) {
        if (activeScene_ == nullptr) CreateScene("Untitled");
        scene = activeScene_;
    }
    std::vector<SceneObject*> all;
    std::function<void(SceneObject*)> collect = [&](SceneObject* o) {
        all.push_back(o);
        for (Transform* c : o->transform_.Children()) collect(&c->GetSceneObject());
    };
    for (SceneObject* r : roots) {
        // A tree placed under a parent belongs to that parent's children, so it is not listed as a
        // root.
        if (r->transform_.Parent() == nullptr) scene->roots_.PushBack(r);
        collect(r);
    }
    // Every object gets its scene and its components their places before the first OnCreate runs,
    // so a component can already reach others of the same load.
    for (SceneObject* o : all) {
        o->scene_ = scene;
        o->live_ = true;
        for (auto& c : o->components_) ListInOrder(c.get());
    }
    for (SceneObject* o : all) {
        if (o->ActiveInHierarchy()) OnActiveChanged(*o, true);
    }
}

// Moves the whole tree the object belongs to, since only roots can change scene. The scene for
// kept objects is made on first use, and SwapScene passes it over.
void Engine::KeepAcrossScenes(SceneObject* object) {
    if (object == nullptr) return;
    Transform* root = object->transform_.Root();
    if (persistentScene_ == nullptr) {
        scenes_.push_back(std::make_unique<Scene>("KeepAcrossScenes", -1, true));
        persistentScene_ = scenes_.back().get();
    }
    MoveToScene(&root->GetSceneObject(), persistentScene_);
}

// Marks and queues the object; the mark keeps it from being queued twice. Until ProcessDestroys
// runs it stays findable and keeps getting its calls.
void Engine::Destroy(SceneObject* object) {
    if (object == nullptr || object->destroyRequested_) return;
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->destroyRequested_) return;
    component->destroyRequested_ = true;
    destroyQueue_.push_back(component);
}

// The object is gone when this returns, so the caller must not touch it or its components again.
void Engine::DestroyImmediate(SceneObject* object) {
    if (object != nullptr) DestroyNow(object);
}

void Engine::DestroyImmediate(Component* component) {
    if (component != nullptr) DestroyComponentNow(component);
}

void Engine::ProcessDestroys() {
    // Destroying may queue more (OnDestroy of one destroys another): loop until quiet.
    while (!destroyQueue_.empty()) {
        // Held as Refs because destroying one entry can take another with it: if a parent and its
        // child are both queued, the child's Ref is null by its turn. Each pair has one side set.
        std::vector<std::pair<Ref<SceneObject>, Ref<Component>>> batch;
        for (Object* o : destroyQueue_) {
            if (auto* so = dynamic_cast<SceneObject*>(o)) batch.emplace_back(so, nullptr);
            else batch.emplace_back(nullptr, static_cast<Component*>(o));
        }
        destroyQueue_.clear();
        for (auto& [so, comp] : batch) {
            if (SceneObject* o = so.Get()) DestroyNow(o);
            if (Component* c = comp.Get()) DestroyComponentNow(c);
        }
    }
}

// Calls OnDisable, then OnDestroy, then frees the component. One whose object was never active
// gets neither call.
void Engine::DestroyComponentNow(Component* c) {
    Ref<Component> ref(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        SafeCall(c, &Component::OnDisable);
    }
    // The call may have destroyed this very component, so the Ref is checked before c is used
    // again.
    if (!ref) return;
    if (c->created_) SafeCall(c, &Component::OnDestroy);
    if (!ref) return;
    StopRoutinesOf(c);
    Unlist(c);
    auto& comps = c->owner_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Engine::DestroyNow(SceneObject* object) {
    Ref<SceneObject> ref(object);
    // Children first, so no child outlives its parent.
    std::vector<Ref<SceneObject>> children;
    // Copied first, because each destroyed child takes itself out of the parent's list.
    for (Transform* c : object->transform_.Children()) children.emplace_back(&c->GetSceneObject());
    for (auto& child : children) {
        if (SceneObject* c = child.Get()) DestroyNow(c);
    }
    if (!ref) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : object->components_) comps.emplace_back(c.get());
    // All components get OnDisable before any gets OnDestroy, so in OnDisable a component still
    // finds its neighbours undestroyed.
    for (auto& c : comps) {
        if (Component* p = c.Get(); p != nullptr && p->enableCalled_) {
            p->enableCalled_ = false;
            SafeCall(p, &Component::OnDisable);
        }
    }
    for (auto& c : comps) {
        if (Component* p = c.Get(); p != nullptr && p->created_) SafeCall(p, &Component::OnDestroy);
    }
    if (!ref) return;
    // Goes over the object's own list instead of the copy, so components added by the calls above
    // are taken out too.
    for (auto& c : object->components_) {
        StopRoutinesOf(c.get());
        Unlist(c.get());
    }
    needsCompact_ = true;
    // Only objects without a parent are roots.
    if (Transform* parent = object->transform_.Parent()) parent->children_.Erase(&object->transform_);
    else if (object->scene_ != nullptr) object->scene_->roots_.Erase(object);
    // Frees the object with its components. The empty slot stays, so loops over objects_ by index
    // keep their place.
    if (object->slot_ < objects_.size() && objects_[object->slot_].get() == object) objects_[object->slot_].reset();
}

// Closes the gaps and keeps the order: A, null, C becomes A, C, and C's index goes from 2 to 1.
// Without the renumbering, Unlist and DestroyNow would look in the wrong place.
void Engine::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase(order_, nullptr);
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o; });
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderIndex_ = i;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
}

// ---------------------------------------------------------------- finding

SceneObject* Engine::Find(std::string_view name) const {
    // Searches in the order objects were added, so the first of several with the same name wins;
    // inactive ones are passed over.
    for (const auto& o : objects_) {
        if (o && o->name == name && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_) {
        if (o && o->tag == tag && o->ActiveInHierarchy()) out.push_back(o.get());
    }
    return out;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (o && o->tag == tag && o->ActiveInHierarchy()) return o.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Engine::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

// A scene is valid if it was made in code and is still held, or if it is in the build list and has
// a file. The scene of kept objects does not count, whatever its name.
SceneInfo Engine::GetSceneByName(std::string_view name) const {
    SceneInfo info;
    info.name = std::string(name);
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) info.buildIndex = static_cast<int>(i);
    }
    for (const auto& s : scenes_) {
        if (s->name == name && s->runtime && s.get() != persistentScene_) info.valid = true;
    }
    if (!info.valid && info.buildIndex >= 0) info.valid = Resources::Exists(SceneFile::PathOf(info.name));
    return info;
}

SceneInfo Engine::GetSceneByBuildIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) return SceneInfo{};
    return GetSceneByName(buildList_[index]);
}

bool Engine::LoadScene(std::string_view name) {
    if (!GetSceneByName(name).valid) {
        Log::Error("Scene '{0}' cannot be loaded: it is not in the build list or has no file", name);
        return false;
    }
    // The change waits for the end of the frame, so the caller's scene plays on until then. A
    // second call in the same frame replaces the first, and the file can still fail to load.
    pendingScene_ = std::string(name);
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    SceneInfo info = GetSceneByBuildIndex(buildIndex);
    if (!info.valid) {
        Log::Error("Scene number {0} cannot be loaded", buildIndex);
        return false;
    }
    pendingScene_ = info.name;
    return true;
}

std::string Engine::ActiveSceneName() const { return activeScene_ != nullptr ? activeScene_->name : std::string(); }

// The new scene becomes active only if there was none; otherwise LoadScene with its name switches
// to it.
Scene* Engine::CreateScene(const std::string& name) {
    int index = -1;
    for (size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i] == name) index = static_cast<int>(i);
    }
    scenes_.push_back(std::make_unique<Scene>(name, index, true));
    Scene* s = scenes_.back().get();
    if (activeScene_ == nullptr) activeScene_ = s;
    return s;
}

void Engine::MoveToScene(SceneObject* root, Scene* scene) {
    if (root == nullptr || scene == nullptr) return;
    if (root->transform_.Parent() != nullptr) {
        Log::Error("Only a root object can move to another scene ({0})", root->DebugName());
        return;
    }
    std::function<void(SceneObject*)> mark = [&](SceneObject* o) {
        // Only the root stands in its old scene's list, while the whole tree takes the new scene_.
        if (o->scene_ != nullptr && o->transform_.Parent() == nullptr) o->scene_->roots_.Erase(o);
        o->scene_ = scene;
        for (Transform* c : o->transform_.Children()) mark(&c->GetSceneObject());
    };
    mark(root);
    scene->roots_.PushBack(root);
}

// Loads at once and leaves the objects of the earlier scene in place, unlike the change at the end
// of a frame.
void Engine::LoadSceneNow(std::string_view name) {
    SceneInfo info = GetSceneByName(name);
    BuiltObjects built = SceneFile::Build(SceneFile::PathOf(std::string(name)));  // throws, nothing made
    scenes_.push_back(std::make_unique<Scene>(std::string(name), info.buildIndex, false));
    Scene* scene = scenes_.back().get();
    activeScene_ = scene;
    // These are plain pointers to the objects in built.all, and stay good when Adopt takes over
    // ownership.
    std::vector<SceneObject*> roots = built.roots;
    for (auto& o : built.all) Adopt(std::move(o));
    MakeLive(roots, scene);
}

// A load in progress: the parsed file is held between the first step and the second, the built
// objects between the second and the swap.
struct Engine::SteppedLoad {
    std::string name;
    int stepsDone = 0;
    std::optional<nlohmann::json> file;
    BuiltObjects built;
};

Scene* Engine::RuntimeScene(const std::string& name) const {
    Scene* target = nullptr;
    for (const auto& s : scenes_) {
        if (s->name == name && s->runtime && s.get() != persistentScene_) target = s.get();
    }
    return target;
}

// Spreads a load over three frames: read the file, build the objects, swap the scenes. A scene
// made in code needs no file and is swapped in on the first step.
bool Engine::LoadSceneInSteps(std::string_view name) {
    if (!GetSceneByName(name).valid) {
        Log::Error("Scene '{0}' cannot be loaded: it is not in the build list or has no file", name);
        return false;
    }
    if (stepped_ != nullptr) return true;  // one load at a time; the first asked goes on
    stepped_ = std::make_unique<SteppedLoad>();
    stepped_->name = std::string(name);
    return true;
}

// Gives -1 when no load is under way, else 0, then a third, then two thirds; the swap ends the
// load, so 1 is not reached.
float Engine::SceneLoadProgress() const {
    if (stepped_ == nullptr) return -1.0f;
    return static_cast<float>(stepped_->stepsDone) / 3.0f;
}

void Engine::StepSceneLoad() {
    SteppedLoad& load = *stepped_;
    const std::string path = SceneFile::PathOf(load.name);
    Scene* runtimeTarget = RuntimeScene(load.name);
    try {
        if (runtimeTarget == nullptr && load.stepsDone == 0) {
            load.file = Resources::LoadJson(path);
            if (!load.file) throw LoadError(path + ": cannot be read");
            load.stepsDone = 1;
            return;
        }
        if (runtimeTarget == nullptr && load.stepsDone == 1) {
            load.built = SceneFile::BuildFromJson(*load.file, path);
            load.file.reset();
            load.stepsDone = 2;
            return;
        }
    } catch (const std::exception& e) {
        // As with any load: the change is called off and the current scene plays on.
        Log::Error("Scene '{0}' not loaded: {1}", load.name, e.what());
        stepped_.reset();
        return;
    }
    // Taken out of stepped_ before the swap, so a component waking in the new scene can ask for
    // another load in steps.
    std::unique_ptr<SteppedLoad> done = std::move(stepped_);
    SwapScene(done->name, runtimeTarget, std::move(done->built));
}

void Engine::ChangeScene() {
    const std::string name = std::move(pendingScene_);
    // A string that was moved from may keep its text, and leftover text would repeat the change in
    // the next frame.
    pendingScene_.clear();
    stepped_.reset();  // a load of now wins over one under way
    Scene* runtimeTarget = RuntimeScene(name);
    // Read the new scene before dropping the old one, so a broken file leaves the game running.
    BuiltObjects built;
    if (runtimeTarget == nullptr) {
        try {
            built = SceneFile::Build(SceneFile::PathOf(name));
        } catch (const std::exception& e) {
            // Any failure at all: the change is called off and the current scene plays on.
            Log::Error("Scene '{0}' not loaded: {1}", name, e.what());
            return;
        }
    }
    SwapScene(name, runtimeTarget, std::move(built));
}

// Replaces the current scene, with the systems told before and after. Scenes made in code are
// dropped along with the rest unless one is the target.
void Engine::SwapScene(const std::string& name, Scene* runtimeTarget, BuiltObjects built) {
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->BeforeSceneChange();
    // Objects made by OnDestroy calls belong to the old scene too and go with it.
    for (size_t i = 0; i < objects_.size(); ++i) {
        SceneObject* o = objects_[i].get();
        // Kept objects and those of a target made in code survive. Children need no test, as they
        // go with their root.
        if (o != nullptr && o->transform_.Parent() == nullptr && o->scene_ != persistentScene_ &&
            o->scene_ != runtimeTarget) {
            DestroyNow(o);
        }
    }
    // Must come before the scenes are dropped, because destroying a root takes it out of its
    // scene's list.
    ProcessDestroys();
    std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) {
        return s.get() != persistentScene_ && s.get() != runtimeTarget;
    });
    Compact();
    if (runtimeTarget != nullptr) {
        // Its objects are already live, so they are not woken again, and loading the scene that is
        // active leaves them as they are.
        activeScene_ = runtimeTarget;
    } else {
        SceneInfo info = GetSceneByName(name);
        scenes_.push_back(std::make_unique<Scene>(name, info.buildIndex, false));
        activeScene_ = scenes_.back().get();
        std::vector<SceneObject*> roots = built.roots;
        for (auto& o : built.all) Adopt(std::move(o));
        MakeLive(roots, activeScene_);
    }
    Log::Info("Scene '{0}' loaded", name);
    for (EngineSystem* s : std::vector<EngineSystem*>(systems_)) s->AfterSceneChange();
}

// ---------------------------------------------------------------- templates

SceneObject* Engine::Instantiate(const Template& tmpl, Transform* parent) {
    BuiltObjects built = SceneFile::BuildTemplate(tmpl);
    // Returns before anything is adopted, so an empty template leaves the engine unchanged.
    if (built.roots.empty()) return nullptr;
    SceneObject* root = built.roots.front();
    for (auto& o : built.all) Adopt(std::move(o));
    // The parent is set before MakeLive, because it decides whether the object is active and so
    // whether OnCreate runs now.
    if (parent != nullptr) root->transform_.SetParent(parent, false);
    MakeLive({root}, parent != nullptr ? parent->GetSceneObject().scene_ : activeScene_);
    return root;
}

SceneObject* Engine::Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                                 Transform* parent) {
    BuiltObjects built = SceneFile::BuildTemplate(tmpl);
    if (built.roots.empty()) return nullptr;
    SceneObject* root = built.roots.front();
    for (auto& o : built.all) Adopt(std::move(o));
    if (parent != nullptr) root->transform_.SetParent(parent, false);
    // Placed before MakeLive, so OnCreate and OnEnable already see the given position and
    // rotation.
    root->transform_.SetPosition(position);
    root->transform_.SetRotation(rotation);
    MakeLive({root}, parent != nullptr ? parent->GetSceneObject().scene_ : activeScene_);
    return root;
}

}  // namespace engine
