#include "crafting/Creator.h"

#include "core/GameController.h"
#include "core/GamePause.h"
#include "core/ItemActions.h"
#include "crafting/BuildSaver.h"
#include "crafting/templatemesh.h"
#include "engine/app/Application.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerLock.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "records/GameLinks.h"
#include "records/Inventory.h"
#include "records/Tags.h"
#include "services/GameServices.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <memory>

namespace crafting {

ENGINE_COMPONENT(Creator, "Creator") {
    c.Field("target", &Creator::target);
    c.Field("canPlaceColor", &Creator::canPlaceColor);
    c.Field("cannotPlaceColor", &Creator::cannotPlaceColor);
    c.Field("glow", &Creator::glow);
    c.Field("seeThrough", &Creator::seeThrough);
    c.Field("quarterTurn", &Creator::quarterTurn);
    c.Method("CreateObj", &Creator::CreateObj);
}

namespace {
constexpr float kStepFactor = 2.0f;
constexpr float kSameSpot = 0.01f;  // metres and degrees: a piece already standing there

// The kit a developer's shortcut grants (--dev, B): a one-room shelter and what goes in it.
const std::pair<records::ItemType, int> kDeveloperKit[] = {
    {records::ItemType::BFloor, 1}, {records::ItemType::BWall, 3}, {records::ItemType::BWallWD, 1},
    {records::ItemType::BRoof, 1},  {records::ItemType::BBed, 1},  {records::ItemType::BBox, 1},
    {records::ItemType::Campfire, 1}, {records::ItemType::Wood, 5},
};
}  // namespace

float Creator::RoundHalfEven(float v) {
    // std::round takes halves away from zero; a half goes to the even neighbour instead.
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v * 0.5f);
    return std::round(v);
}

void Creator::OnCreate() {
    GetTransform().localScale = glm::vec3(0.0f);  // invisible until a piece waits
    if (const auto* gc = services::Get<core::GameController>()) fbGridSize = gc->fbGridSize;
    tk = kStepFactor * fbGridSize;
    if (const auto* actions = services::Get<core::ItemActions>()) {
        btnCreator_ = actions->btnCreator;
        if (actions->Slider) slide_.Reset(actions->Slider->GetComponent<engine::ui::Slider>());
        sliderObject_ = actions->Slider;
    }
    ShowControls(false);
    // The build button is authored with the HUD, apart from the ghost: its press comes here.
    if (btnCreator_) {
        if (auto* button = btnCreator_->GetComponent<engine::ui::Button>()) button->onClick.Add([this] { CreateObj(); });
    }
    rend.Reset(GetComponent<engine::MeshRenderer>());
    if (rend) {
        tint_ = engine::Material::Create(engine::ShaderKind::Transparent);
        // Up close the ghost is often half in the ground or behind the hands: it shows through, fainter.
        tint_->SetFloat("_SeeThrough", seeThrough);
        SetTint(canPlaceColor);
        rend->material = tint_;
    }
}

void Creator::SetTint(const glm::vec4& color) {
    tint_->SetColor("_Color", color);
    tint_->SetColor("_EmissionColor", glm::vec4(glm::vec3(color) * glow, 0.0f));
}

void Creator::ShowControls(bool on) {
    const glm::vec3 scale(on ? 1.0f : 0.0f);
    if (btnCreator_) btnCreator_->GetTransform().localScale = scale;
    if (sliderObject_) sliderObject_->GetTransform().localScale = scale;
}

void Creator::UpdateObj(records::ItemType /*it*/, engine::Transform& tr, float k) {
    tk = fbGridSize * k;
    const glm::vec3 e = tr.Euler();
    tr.SetEuler({e.x, slide_ ? slide_->value : e.y, e.z});
    if (!target) return;
    const glm::vec3 t = target->Position();
    tr.SetPosition({RoundHalfEven(t.x / tk) * tk, RoundHalfEven(t.y / tk) * tk, RoundHalfEven(t.z / tk) * tk});
}

void Creator::UpdateObj2(engine::SceneObject& copy) {
    const auto* look = copy.GetComponent<templatemesh>();
    if (look == nullptr) look = copy.GetComponentInChildren<templatemesh>(true);
    if (look != nullptr && look->mesh && rend) {
        // The piece's shape without its own colours: the tint alone says whether it fits.
        if (const engine::MeshPtr& shape = look->mesh->GetMesh()) {
            auto plain = std::make_shared<engine::Mesh>(*shape);
            plain->colors.clear();
            plain->Changed();
            rend->SetMesh(std::move(plain));
        }
    }
    GetTransform().localScale = copy.GetTransform().localScale;
    GetTransform().SetRotation(copy.GetTransform().Rotation());
}

void Creator::HoldForPlacing(engine::SceneObject& copy, records::ItemType kind) {
    // Only one piece waits at a time: the one parked before would lie out of sight for good.
    if (obj && obj.Get() != &copy) engine::Engine::Get().Destroy(obj.Get());
    obj.Reset(&copy);
    objtype = kind;
}

bool Creator::CanPlace() const {
    if (!obj) return false;
    const records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr || store->GetItemsCount(objtype) <= 0) return false;
    const glm::vec3 p = GetTransform().Position();
    // Half a storey or more under the island's ground it would be buried out of sight.
    if (records::Ground* ground = services::Get<records::Ground>()) {
        if (ground->Contains(p) && p.y < ground->GroundHeight(p) - 0.5f * tk) return false;
    }
    if (InsideATrunk()) return false;
    const BuildSaver* saver = BuildSaver::Instance();
    if (saver == nullptr) return true;
    const float yaw = GetTransform().Euler().y;
    for (const Build& b : saver->builds) {
        if (b.it != objtype || !b.G_O) continue;
        const bool samePlace = std::fabs(b.x - p.x) < kSameSpot && std::fabs(b.y - p.y) < kSameSpot &&
                               std::fabs(b.z - p.z) < kSameSpot;
        if (samePlace && std::fabs(std::remainder(b.b - yaw, 360.0f)) < kSameSpot) return false;
    }
    return true;
}

bool Creator::InsideATrunk() const {
    if (!obj) return false;
    // The parked copy's solid boxes, carried from where it is parked to where the ghost stands.
    const glm::mat4 toGhost = GetTransform().LocalToWorld() * obj->GetTransform().WorldToLocal();
    for (const engine::BoxCollider* box : obj->GetComponentsInChildren<engine::BoxCollider>()) {
        if (box->isTrigger || !box->Enabled()) continue;
        const glm::mat4 m = toGhost * box->GetTransform().LocalToWorld();
        const glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2])));
        if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) continue;
        const glm::quat turn = glm::quat_cast(glm::mat3(glm::vec3(m[0]) / scale.x, glm::vec3(m[1]) / scale.y,
                                                        glm::vec3(m[2]) / scale.z));
        const glm::vec3 centre(m * glm::vec4(box->center, 1.0f));
        for (const engine::Collider* touched : engine::Physics::OverlapBox(centre, 0.5f * box->size * scale, turn)) {
            if (touched->GetSceneObject().CompareTag(records::Tags::tree)) return true;
        }
    }
    return false;
}

void Creator::CreateObj() {
    if (!obj) return;  // nothing waits: the button is hidden then
    const records::Inventory* store = records::Inventory::PlayerInventory();
    if (store == nullptr || store->GetItemsCount(objtype) <= 0) {
        Cancel();  // the piece left the store meanwhile: nothing to place
        return;
    }
    if (!CanPlace()) return;  // buried, in a trunk, or the same piece stands there already: the red ghost says so
    core::ItemActions* actions = services::Get<core::ItemActions>();
    if (actions == nullptr || !actions->ConsumeItem(objtype)) {
        Cancel();
        return;
    }
    engine::Transform& placed = obj->GetTransform();
    placed.SetRotation(GetTransform().Rotation());
    placed.SetPosition(GetTransform().Position());
    placed.localScale = GetTransform().localScale;
    GetTransform().localScale = glm::vec3(0.0f);
    if (BuildSaver* saver = BuildSaver::Instance()) saver->AddBuild(objtype, placed);
    ShowControls(false);
    objtype = records::ItemType::Fists;
    obj.Reset();  // placed: the button must not move it again
}

void Creator::Cancel() {
    engine::Log::InfoAt(this, "No {0} left to place: the placement is cancelled", records::ItemTypeName(objtype));
    if (obj) engine::Engine::Get().Destroy(obj.Get());
    obj.Reset();
    GetTransform().localScale = glm::vec3(0.0f);
    ShowControls(false);
    objtype = records::ItemType::Fists;
}

void Creator::OnFrame() {
    HandleKeys();
    // After the keys, so a turn shows in the frame it was made.
    UpdateObj(objtype, GetTransform(), kStepFactor);
    if (tint_) SetTint(CanPlace() ? canPlaceColor : cannotPlaceColor);
}

void Creator::HandleKeys() {
    const bool pointer = engine::PointerLock::Pressed();
    const bool pointerWent = pointer && !pointerWasPressed_;
    pointerWasPressed_ = pointer;
    if (!pointer) pointerPlaced_ = false;
    const auto* pause = services::Get<core::GamePause>();
    if (pause != nullptr && pause->AnyHeld()) return;  // keys act on play only

    if (engine::Application::Options().developer && engine::Input::KeyDown("b")) {
        if (core::ItemActions* actions = services::Get<core::ItemActions>()) {
            for (const auto& [kind, count] : kDeveloperKit) actions->LootTheItem(kind, count);
        }
    }
    if (!obj) return;
    if (engine::Input::ButtonDown("Turn")) {
        if (slide_) {
            float v = slide_->value + quarterTurn;
            if (v >= slide_->maxValue) v -= slide_->maxValue - slide_->minValue;
            slide_->SetValue(v);
        }
    }
    if (engine::Input::ButtonDown("Build") || pointerWent) {
        pointerPlaced_ = pointerWent;
        CreateObj();
    }
}

}  // namespace crafting
