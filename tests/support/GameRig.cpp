#include "support/GameRig.h"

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

GameRig::GameRig(engine::Engine& engine) {
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt("tutor_", 1);  // the tutorial seen: play starts at once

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

engine::SceneObject& GameRig::AddNamed(std::string_view name) {
    return *engine::Engine::Get().CreateObject(std::string(name));
}

void GameRig::Start() {
    controller_->SetActive(true);  // the services wire first of all
    body_->SetActive(true);
}

}  // namespace testing_support
