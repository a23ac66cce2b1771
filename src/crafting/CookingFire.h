#pragma once
// A fire the player can cook at (a placed campfire, the camp's fireplace): while
// the player stands in its trigger volume cooking is possible and the cook button
// shows; the Cook key stands for the button on a desktop.

#include "engine/core/Component.h"

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace crafting {

class CookingFire : public engine::Component {
public:
    engine::Ref<engine::SceneObject> btnCook;  // the HUD's cook button; the scene's CookButton when not set
    bool PlayerAtFire() const { return playerAtFire_; }

    void OnCreate() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;

private:
    void SetAtFire(bool on);

    bool playerAtFire_ = false;
};

// On the cook button: a press cooks (the button is authored apart from the controller).
class CookButton : public engine::Component {
public:
    void OnCreate() override;
};

}  // namespace crafting
