#include "core/Saver.h"

#include "core/SavedGame.h"
#include "services/GameServices.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace core {
ENGINE_COMPONENT(Saver, "Saver") {
    c.Field("isSaving", &Saver::isSaving);
    c.Field("timeToSave", &Saver::timeToSave, engine::Above(0));
    c.Field("fillArea", &Saver::fillArea);
    c.Field("indicator", &Saver::indicator);
    c.Field("timeNeedToLoad", &Saver::timeNeedToLoad);
    c.Method("SaveNow", &Saver::SaveNow);
}

Saver* Saver::Instance() { return services::Get<Saver>(); }

void Saver::OnCreate() {
    services::GameServices* services = services::GameServices::Current();
    if (services == nullptr) return;
    if (services->Get<Saver>() == nullptr) {
        services->Provide(this);  // one made after the wiring
    } else if (services->Get<Saver>() != this) {
        engine::Log::ErrorAt(this, "A second {0} in the scene: the first one stays the autosave", "Saver");
    }
}

void Saver::OnFrame() {
    if (!isSaving) return;
    timer += engine::Time::Delta();  // scaled: paused time does not count
    if (timer < timeToSave) return;
    timer = 0.0f;
    if (fillArea) fillArea->fillAmount = 0.0f;
    if (indicator) indicator->SetActive(true);
    filling.Stop();
    load = 0.0f;
    filling = StartRoutine(FillIndicator());
    SaveNow();
}

void Saver::SaveNow() {
    // The player's game and the buildings go in together or not at all, so the store
    // never holds items from one save and buildings from another; the notice tells
    // the outcome once it is known.
    if (SavedGame* saved = services::Get<SavedGame>()) saved->SaveGame();
}

engine::Routine Saver::FillIndicator() {
    // The saving is already done; this only shows it, in real time.
    while (load < timeNeedToLoad) {
        if (fillArea) fillArea->fillAmount = load / timeNeedToLoad;
        load += engine::Time::UnscaledDelta();
        co_await engine::NextFrame();
    }
    if (fillArea) fillArea->fillAmount = 1.0f;
    if (indicator) indicator->SetActive(false);
    load = 0.0f;
}

}  // namespace core
