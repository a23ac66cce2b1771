#pragma once
// The placing ghost on the object "Creator": while a building piece waits to be
// placed it shows the piece's mesh, tinted by whether it can go there, standing
// on a lattice of 5.44 units around a point carried in front of the player and
// turned by the rotation slider. The build button (or Enter, or the held
// pointer's button) puts the waiting piece where the ghost stands, takes one of
// it from the player's store and records it for saving; R turns it by a
// quarter.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "records/ItemActionLinks.h"
#include "records/ItemType.h"

#include <glm/vec4.hpp>

namespace engine {
class MeshRenderer;
class SceneObject;
class Transform;
namespace ui {
class Slider;
}
}  // namespace engine

namespace crafting {

class Creator : public engine::Component, public records::BuildingPlacer {
public:
    records::ItemType objtype = records::ItemType::Fists;  // the kind waiting; Fists when none
    engine::Ref<engine::SceneObject> obj;                  // the parked piece waiting to be placed
    engine::Ref<engine::Transform> target;                 // the point the ghost follows
    glm::vec4 canPlaceColor{0.15f, 1.0f, 0.3f, 0.5f};
    glm::vec4 cannotPlaceColor{1.0f, 0.12f, 0.08f, 0.5f};
    float glow = 0.45f;       // share of the tint the ghost gives off itself, so it reads in shade and at night
    float seeThrough = 0.45f;  // share of its opacity left where the ground, a trunk or the hands hide it
    float quarterTurn = 90.0f;  // what the turn key adds to the slider

    // Nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static float RoundHalfEven(float v);
    // Snaps `tr` to the lattice of fbGridSize x k around the target and turns it to the slider's yaw.
    void UpdateObj(records::ItemType it, engine::Transform& tr, float k);
    // The ghost looks like the copy: its mesh, scale and rotation.
    void UpdateObj2(engine::SceneObject& copy) override;
    void HoldForPlacing(engine::SceneObject& copy, records::ItemType kind) override;
    // The build button.
    void CreateObj();
    // Whether the waiting piece may go where the ghost stands: the player still holds
    // one, it is not buried half a storey or more under the ground, none of its solid
    // parts stands in a tree's trunk, and the same piece does not stand there already.
    bool CanPlace() const;
    // A solid part of the waiting piece, where the ghost stands, touches a tree's trunk.
    bool InsideATrunk() const;
    bool Waiting() const { return static_cast<bool>(obj); }
    bool TakesPointer() const override { return Waiting() || pointerPlaced_; }
    float GridStep() const { return tk; }
    glm::vec4 Tint() const { return tint_ ? tint_->GetColor("_Color") : glm::vec4(0.0f); }
    const engine::Material* GhostMaterial() const { return tint_.get(); }

    void OnCreate() override;
    void OnFrame() override;

private:
    void HandleKeys();
    void Cancel();
    void ShowControls(bool on);
    void SetTint(const glm::vec4& color);

    float fbGridSize = 2.72f;
    float tk = 5.44f;
    engine::Ref<engine::MeshRenderer> rend;
    engine::Ref<engine::ui::Slider> slide_;  // the rotation slider, on the controller's Slider object
    engine::Ref<engine::SceneObject> btnCreator_, sliderObject_;
    engine::MaterialPtr tint_;
    bool pointerWasPressed_ = false;
    bool pointerPlaced_ = false;  // the press still held put a piece down
};

}  // namespace crafting
