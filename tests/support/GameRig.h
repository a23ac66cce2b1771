#pragma once
// The game's parts as a test builds them: a fresh in-memory store with the
// tutorial seen, the controller's object carrying the services, and the player's
// body on the player's layer with the player's store. Both objects wait,
// inactive, while the test adds the parts it uses; Start wires the services and
// wakes them, the controller's object first, as the game scene has them.

#include "engine/core/Engine.h"
#include "records/Inventory.h"
#include "services/GameServices.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace testing_support {

// The tutorial seen in the open store: play starts at once.
void MarkTutorialSeen();

// A scene file of the game's parts, for tests that load one: the controller's object
// (the services first, then `controllerParts`), the player's body (`body`: its fields
// and components, the name added) and `others` after them, as the game scene has them.
// A part without fields may be given by its class's name alone.
std::string GameSceneJson(const nlohmann::json& controllerParts, nlohmann::json body,
                          const nlohmann::json& others = nlohmann::json::array());
// A scene file's reference to the body or the controller's object ("@" and its name).
std::string BodyRef();
std::string ControllerRef();

class GameRig {
public:
    explicit GameRig(engine::Engine& engine);

    engine::SceneObject& Controller() const { return *controller_; }
    engine::SceneObject& Body() const { return *body_; }
    records::Inventory& Store() const { return *store_; }
    services::GameServices& Services() const { return *services_; }

    // Adds a part to the controller's object (or to the body).
    template <typename T>
    T* Add() {
        return controller_->AddComponent<T>();
    }
    template <typename T>
    T* AddToBody() {
        return body_->AddComponent<T>();
    }
    // The game controller with the parts the game scene gives it: the pause, the
    // progress, the alarm, the item actions, the saved game and the loot memory.
    void AddGameController();
    // An object the game knows by its name (one of services::names), as the scene has it.
    engine::SceneObject& AddNamed(std::string_view name);

    // Wires the services and wakes the controller's object, then the body.
    void Start();
    // Wires again, for parts a test made after Start.
    void Rewire() { services_->Wire(); }

private:
    engine::SceneObject* controller_ = nullptr;
    engine::SceneObject* body_ = nullptr;
    services::GameServices* services_ = nullptr;
    records::Inventory* store_ = nullptr;
};

}  // namespace testing_support
