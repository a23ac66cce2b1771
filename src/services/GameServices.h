#pragma once
// The game's services: the single parts that many components use (the vitals,
// the player's store, the item actions, the pause, the player's body ...),
// wired once when the game scene starts and handed out from here. Components
// take what they use from the scene's services; nothing searches the scene for
// them.
//
// Wiring: each module adds the steps for the services it owns with
// GAME_SERVICES_WIRING in its own *Services.cpp, and the steps run in the
// order of `WiringStep`, so a step can use what an earlier one provided. A step
// finds its components once (FindToWire) and provides each under its own
// class and under the narrow interfaces that lower folders reach it through.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace services {

// A key names a service that its class does not: the player's store is one
// Inventory among many. `struct PlayerStore : services::Key<records::Inventory> {};`
template <typename T>
struct Key {
    using Service = T;
};

namespace detail {
template <typename T, typename = void>
struct ServiceOf {
    using type = T;
};
template <typename T>
struct ServiceOf<T, std::void_t<typename T::Service>> {
    using type = typename T::Service;
};
}  // namespace detail
template <typename T>
using ServiceOf = typename detail::ServiceOf<T>::type;

// The player's body (the scene object named names::kPlayerBody) and the camera
// under it that looks and aims.
struct PlayerBody : Key<engine::SceneObject> {};
struct PlayerCamera : Key<engine::Transform> {};
// The building placer's object (named names::kPlacer), where a piece waits to be placed.
struct PlacerObject : Key<engine::SceneObject> {};

// The written order of the wiring.
enum class WiringStep {
    Pools,        // lifetime: the pools of reused copies
    Catalogue,    // records: the item catalogue
    Controller,   // core: the game controller and its saving parts
    Vitals,       // survival: the player's vitals
    PlayerStore,  // core: the player's store and the outcome on the body
    ItemActions,  // core
    Pause,        // core
    Progress,     // core: score, experience, level
    Alarm,        // core
    LootMemory,   // core: pickups taken, containers' contents
    Buildings,    // crafting: the building saver and the placer
    Journal,      // inventory_ui: the loot journal and the loot button
    PlayerBody,   // core: the player's body and its camera
    WeaponRack,   // combat: the weapon controller on the player's camera
    Panels,       // inventory_ui: the backpack, hot bar, equipment slot and box screen
    Recipes,      // crafting: the recipes window and its details
    World,        // world: the day clock and the ground
    People,       // creatures: the people's blood marks
};

class GameServices : public engine::Component {
public:
    // The live game scene's services; none before one is made or after it is gone.
    static GameServices* Current();

    // The service of class T, or none when the scene has none (or it is gone). T
    // is the service's class, or a key (below) for one that its class does not name.
    template <typename T>
    ServiceOf<T>* Get() const {
        const size_t slot = SlotOf<T>();
        if (slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[slot];
        return s.owner ? static_cast<ServiceOf<T>*>(s.service) : nullptr;
    }

    // Provides `impl` as the service T: T is `Impl`, one of its bases, or a key whose
    // service `Impl` is. A null `impl` leaves the slot empty.
    template <typename T, typename Impl>
    void Provide(Impl* impl) {
        static_assert(std::is_base_of_v<engine::Object, Impl>, "services are scene objects or components");
        const size_t slot = SlotOf<T>();
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        slots_[slot].owner.Reset(impl);
        slots_[slot].service = impl != nullptr ? static_cast<void*>(static_cast<ServiceOf<T>*>(impl)) : nullptr;
    }
    template <typename Impl>
    void Provide(Impl* impl) {
        Provide<Impl, Impl>(impl);
    }

    // The scene object of that name, looked up once by the wiring: one of the names
    // of names::kWired (none for another name, or when the scene has none).
    engine::SceneObject* Named(std::string_view name) const;

    // Empties every slot and runs the modules' steps in order. Runs on creation; a
    // scene built piece by piece (a test's) wires again once its parts are there.
    void Wire();

    using WiringFn = void (*)(GameServices&);
    // Adds a module's step; done from static initialisers by GAME_SERVICES_WIRING.
    static bool AddStep(WiringStep step, const char* owner, WiringFn fn);

    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Slot {
        engine::Ref<engine::Object> owner;
        void* service = nullptr;
    };
    static size_t NextSlot();
    template <typename T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::pair<std::string_view, engine::Ref<engine::SceneObject>>> named_;
};

// The current scene's service of class T, or none.
template <typename T>
ServiceOf<T>* Get() {
    GameServices* s = GameServices::Current();
    return s != nullptr ? s->Get<T>() : nullptr;
}

// The current scene's object of that name (one of names::kWired), or none.
engine::SceneObject* Named(std::string_view name);
// Its component of class T (a sound object's audio source), or none.
template <typename T>
T* NamedPart(std::string_view name) {
    engine::SceneObject* object = Named(name);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The scene's first component of class T, inactive objects included, for a wiring
// step: the one place components are searched for. A second one is an error in
// the log (the first one serves).
template <typename T>
T* FindToWire();

// For wiring steps: the first scene object of that name (one of names::), inactive ones included.
engine::SceneObject* FindNamedToWire(std::string_view name);

}  // namespace services

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace services {

template <typename T>
T* FindToWire() {
    const std::vector<T*> all = engine::Engine::Get().FindAll<T>(true);
    if (all.empty()) return nullptr;
    if (all.size() > 1) engine::Log::ErrorAt(all[1], "");
    return all.front();
}

}  // namespace services

#define GAME_SERVICES_CONCAT_INNER(a, b) a##b
#define GAME_SERVICES_CONCAT(a, b) GAME_SERVICES_CONCAT_INNER(a, b)
// A module's wiring step: the block that follows gets `services::GameServices& s`.
#define GAME_SERVICES_WIRING(Step, Owner)                                                              \
    static void GAME_SERVICES_CONCAT(WireStep_, __LINE__)(::services::GameServices & s);               \
    static const bool GAME_SERVICES_CONCAT(wireStepAdded_, __LINE__) =                                  \
        ::services::GameServices::AddStep(Step, Owner, &GAME_SERVICES_CONCAT(WireStep_, __LINE__));     \
    static void GAME_SERVICES_CONCAT(WireStep_, __LINE__)([[maybe_unused]] ::services::GameServices & s)
