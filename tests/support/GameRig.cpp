#include "services/GameServices.h"
#include "support/GameRig.h"

#include "engine/prefs/Prefs.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"

#include <string>

namespace testing_support {

void MarkTutorialSeen() { engine::Prefs::SetInt("tutor_", 1); }

std::string GameSceneJson(const nlohmann::json& controllerParts, nlohmann::json body, const nlohmann::json& others) {
    nlohmann::json controller = {{"name", std::string(services::names::kGameController)},
                                 {"components", nlohmann::json::array({{{"class", "GameServices"}}})}};
    for (const nlohmann::json& part : controllerParts) controller["components"].push_back(part);
    body["name"] = std::string(services::names::kPlayerBody);
    nlohmann::json objects = nlohmann::json::array({controller, body});
    for (const nlohmann::json& o : others) objects.push_back(o);
    return nlohmann::json({{"objects", objects}}).dump();
}

std::string BodyRef() { return "@" + std::string(services::names::kPlayerBody); }
std::string ControllerRef() { return "@" + std::string(services::names::kGameController); }

GameRig::GameRig(engine::Engine& engine) {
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

void GameRig::Start() {
    controller_->SetActive(true);  // the services wire first of all
    body_->SetActive(true);
}

}  // namespace testing_support
