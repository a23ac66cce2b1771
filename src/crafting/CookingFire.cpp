#include "crafting/CookingFire.h"

#include "core/ItemActions.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "services/GameServices.h"

namespace crafting {

ENGINE_COMPONENT(CookingFire, "CookingFire") { c.Field("btnCook", &CookingFire::btnCook); }
ENGINE_COMPONENT(CookButton, "CookButton") {}

namespace {
void Cook() {
    if (core::ItemActions* actions = services::Get<core::ItemActions>()) actions->Cook();
}

bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }

// Any fire at all with the player beside it: two fires side by side must not switch each other off.
bool AnyFireInReach() {
    for (const CookingFire* fire : engine::Engine::Get().FindAll<CookingFire>()) {
        if (fire->PlayerAtFire()) return true;
    }
    return false;
}
}  // namespace

void CookButton::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add(Cook);
}

void CookingFire::OnCreate() {
    // A placed fire comes from a template, which cannot name the HUD's button.
    if (btnCook) return;
    if (CookButton* button = services::Get<CookButton>()) btnCook.Reset(&button->GetSceneObject());
}

void CookingFire::SetAtFire(bool on) {
    playerAtFire_ = on;
    const bool any = AnyFireInReach();
    if (core::ItemActions* actions = services::Get<core::ItemActions>()) actions->canCook = any;
    if (btnCook) btnCook->SetActive(any);
}

void CookingFire::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) SetAtFire(true);
}

void CookingFire::OnTriggerLeave(engine::Collider& other) {
    if (IsPlayer(other)) SetAtFire(false);
}

void CookingFire::OnDisable() {
    if (playerAtFire_) SetAtFire(false);
}

void CookingFire::OnFrame() {
    if (playerAtFire_ && btnCook && btnCook->ActiveInHierarchy() && engine::Input::ButtonDown("Cook")) Cook();
}

}  // namespace crafting
