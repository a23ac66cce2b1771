#include "support/GameRig.h"

#include "core/SaveKeys.h"
#include "engine/prefs/Prefs.h"
#include "records/Layers.h"
#include "services/ObjectNames.h"

#include <string>

namespace testing_support {

GameRig::GameRig(engine::Engine& engine) {
    engine::Prefs::OpenInMemory();
    engine::Prefs::SetInt(core::save_keys::kIntroSeen, 1);  // the tutorial seen: play starts at once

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
