/*
 * Gives tests the controller's object and the player's body, either live in an engine (GameRig) or
 * as scene text to load (GameSceneJson). Both routes make GameServices the controller's first
 * component and take the two object names from services::names. A live rig is used in order:
 * construct it, add parts, then call Start.
 */
#include "support/GameRig.h"

#include "core/SaveKeys.h"
#include "core/Alarm.h"
#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "core/LootMemory.h"
#include "core/PlayerProgress.h"
#include "core/SavedGame.h"
#include "engine/prefs/Prefs.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"

#include <string>

namespace testing_support {

void MarkTutorialSeen() { engine::Prefs::SetInt(core::save_keys::kIntroSeen, 1); }

namespace {
// The string "GamePause" becomes {"class": "GamePause"}; a value of another kind passes through
// unchanged.
nlohmann::json Part(const nlohmann::json& part) {
    return part.is_string() ? nlohmann::json{{"class", part}} : part;
}
// Appended, not "@" + name: GCC 12 warns falsely (-Wrestrict) on the sum.
std::string RefTo(std::string_view name) {
    std::string ref(1, '@');
    ref.append(name);
    return ref;
}
}  // namespace

std::string GameSceneJson(const nlohmann::json& controllerParts, nlohmann::json body, const nlohmann::json& others) {
    nlohmann::json controller = {{"name", std::string(services::names::kGameController)},
                                 {"components", nlohmann::json::array({{{"class", "GameServices"}}})}};
    for (const nlohmann::json& part : controllerParts) controller["components"].push_back(Part(part));
    // `body` is a copy, so the caller's JSON is not altered. A null body turns into an object
    // here, and a name already given is replaced.
    body["name"] = std::string(services::names::kPlayerBody);
    // Without this check, body["components"] would insert a null member into a body that has no
    // components.
    if (body.contains("components")) {
        for (nlohmann::json& part : body["components"]) part = Part(part);
    }
    nlohmann::json objects = nlohmann::json::array({controller, body});
    for (const nlohmann::json& o : others) objects.push_back(o);
    return nlohmann::json({{"objects", objects}}).dump();
}

std::string BodyRef() { return RefTo(services::names::kPlayerBody); }
std::string ControllerRef() { return RefTo(services::names::kGameController); }

GameRig::GameRig(engine::Engine& engine) {
    // The store must be open before the flag is written, since a fresh store opened afterwards
    // would lack it.
    engine::Prefs::OpenInMemory();
    MarkTutorialSeen();

    controller_ = engine.CreateObject(std::string(services::names::kGameController));
    controller_->SetActive(false);
    services_ = controller_->AddComponent<services::GameServices>();

    body_ = engine.CreateObject(std::string(services::names::kPlayerBody));
    body_->layer = records::layers::Player;
    body_->SetActive(false);
    store_ = body_->AddComponent<records::Inventory>();
    store_->isPlayerInventory = true;
}

void GameRig::AddGameController() {
    Add<core::GameController>();
    Add<core::GamePause>();
    Add<core::PlayerProgress>();
    Add<core::Alarm>();
    Add<core::ItemActions>();
    Add<core::SavedGame>();
    Add<core::LootMemory>();
}

// The rig keeps no reference to its engine, so the one it was built with must still be what
// Engine::Get() returns.
engine::SceneObject& GameRig::AddNamed(std::string_view name) {
    return *engine::Engine::Get().CreateObject(std::string(name));
}

void GameRig::Start() {
    controller_->SetActive(true);  // the services wire first of all
    body_->SetActive(true);
}

}  // namespace testing_support
