#pragma once
// The runtime: owns scenes and scene objects, runs the frame loop and the
// lifecycle calls, schedules routines, and lets systems (physics, rendering,
// audio, UI) hook into the frame.

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class Template;
struct BuiltObjects;

// A subsystem that the frame loop drives. All hooks are optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FrameStart() {}                  // input applied, before any component call (UI pointer events)
    virtual void PhysicsStep(float /*dt*/) {}     // after the components' physics-step calls
    virtual void AfterLateFrame() {}              // after every OnLateFrame (animation, audio, UI)
    virtual void Render() {}                      // last in the frame
    virtual void BeforeSceneChange() {}           // the loaded scenes are about to be replaced
    virtual void AfterSceneChange() {}            // a new scene is live
};

// What the engine knows of a scene by name or build number.
struct SceneInfo {
    std::string name;
    int buildIndex = -1;
    bool valid = false;  // it can be loaded
    bool IsValid() const { return valid; }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (there is one at a time).
    static Engine& Get();
    static bool Exists();

    // --- the frame loop ---
    // Runs one frame that lasted `realSeconds` of real time.
    void Frame(double realSeconds);
    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);

    // --- scene objects ---
    // A new empty object, a root of the active scene.
    SceneObject* CreateObject(const std::string& name = "SceneObject");
    // Destruction at the end of this frame; the rest of the frame still runs.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(SceneObject* object);
    void DestroyImmediate(Component* component);
    // The object and its children survive scene loads.
    void KeepAcrossScenes(SceneObject* object);
    // Every live object, in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    int ObjectCount() const;

    // --- finding (active objects only, unless said) ---
    SceneObject* Find(std::string_view name) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    template <typename T>
    T* FindFirst(bool includeInactive = false) const {
        for (Component* c : order_) {
            if (c == nullptr || c->IsDestroyRequested()) continue;
            if (!includeInactive && !c->GetSceneObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : order_) {
            if (c == nullptr || c->IsDestroyRequested()) continue;
            if (!includeInactive && !c->GetSceneObject().ActiveInHierarchy()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    // --- scenes ---
    // Scene names in build order; loaded from assets/scenes/build.json by default.
    void SetBuildList(std::vector<std::string> names);
    const std::vector<std::string>& BuildList() const { return buildList_; }
    SceneInfo GetSceneByName(std::string_view name) const;
    SceneInfo GetSceneByBuildIndex(int index) const;
    // Replaces the loaded scenes at the end of the frame. False when the scene is not valid.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Replaces the loaded scenes like LoadScene, but over three frames (the file read, the
    // objects built, the swap), so a loading screen draws between the steps.
    bool LoadSceneInSteps(std::string_view name);
    // The share of a stepped load done (0 to 1); -1 when none is under way.
    float SceneLoadProgress() const;
    // Loads a scene now (start-up and tests). Throws LoadError when it cannot be loaded.
    void LoadSceneNow(std::string_view name);
    // An empty scene created at run time; becomes valid and loadable.
    Scene* CreateScene(const std::string& name);
    void MoveToScene(SceneObject* root, Scene* scene);
    Scene* ActiveScene() const { return activeScene_; }
    std::string ActiveSceneName() const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }

    // --- templates ---
    SceneObject* Instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                             Transform* parent = nullptr);
    SceneObject* Instantiate(const Template& tmpl, Transform* parent = nullptr);

    // --- used by SceneObject, Component and the loader ---
    void RegisterComponent(Component* c);
    void OnActiveChanged(SceneObject& object, bool nowActive);
    void OnEnabledChanged(Component& c);
    // Adds fully built, not yet live objects (a loaded scene or template copy), in order.
    void MakeLive(const std::vector<SceneObject*>& roots, Scene* scene);
    SceneObject* Adopt(std::unique_ptr<SceneObject> object);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutinesOf(const Component* owner);

private:
    void RunFirstFrames();
    void CallOnAll(void (Component::*fn)());
    void ResumeRoutines(int phase);
    void ProcessDestroys();
    void DestroyNow(SceneObject* object);
    void ListInOrder(Component* c);
    void Unlist(Component* c);
    void DestroyComponentNow(Component* c);
    void ChangeScene();
    void StepSceneLoad();
    // Swaps to `name`: its objects `built` from its file (none for a scene made at run time).
    void SwapScene(const std::string& name, Scene* runtimeTarget, BuiltObjects built);
    Scene* RuntimeScene(const std::string& name) const;
    void Compact();
    void SafeCall(Component* c, void (Component::*fn)());

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> order_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::vector<std::string> buildList_;
    std::string pendingScene_;
    // A stepped load: its scene, the steps done, the file read and the objects built.
    struct SteppedLoad;
    std::unique_ptr<SteppedLoad> stepped_;
    std::vector<EngineSystem*> systems_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Object*> destroyQueue_;
    bool needsCompact_ = false;
    double accumulator_ = 0.0;
};

}  // namespace engine
