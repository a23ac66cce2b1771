#include "crafting/CookingFire.h"

#include "core/ItemActions.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"

namespace crafting {

ENGINE_COMPONENT(CookingFire, "CookingFire") { c.Field("btnCook", &CookingFire::btnCook); }
ENGINE_COMPONENT(CookButton, "CookButton") {}

void CookButton::OnCreate() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Add([] { core::ItemActions::Instance()->Cook(); });
}

namespace {
constexpr const char* kCookButtonName = "BtnCook";

bool IsPlayer(const engine::Collider& other) { return other.GetSceneObject().CompareTag("Player"); }

// Any fire at all with the player beside it: two fires side by side must not switch each other off.
bool AnyFireInReach() {
    for (const CookingFire* fire : engine::Engine::Get().FindAll<CookingFire>()) {
        if (fire->PlayerAtFire()) return true;
    }
    return false;
}
}  // namespace

void CookingFire::OnCreate() {
    // The button is hidden while nobody is at a fire, so it is looked for among inactive objects too.
    if (btnCook) return;
    for (const auto& o : engine::Engine::Get().Objects()) {
        if (o->name == kCookButtonName) {
            btnCook.Reset(o.get());
            break;
        }
    }
}

void CookingFire::SetAtFire(bool on) {
    playerAtFire_ = on;
    const bool any = AnyFireInReach();
    if (core::ItemActions* actions = engine::Engine::Get().FindFirst<core::ItemActions>(true)) actions->canCook = any;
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
    if (playerAtFire_ && btnCook && btnCook->ActiveInHierarchy() && engine::Input::ButtonDown("Cook")) {
        core::ItemActions::Instance()->Cook();
    }
}

}  // namespace crafting
