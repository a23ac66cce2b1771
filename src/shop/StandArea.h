#pragma once
// The resource stand at the camp: standing at it shows its button on the HUD
// (T on a desktop), which opens the stand's panel of offers over a paused game.

#include "engine/core/Component.h"

namespace shop {

class StandArea : public engine::Component {
public:
    engine::Ref<engine::SceneObject> button;  // on the HUD while the player stands here
    engine::Ref<engine::SceneObject> panel;   // the offers

    void OpenPanel();
    void ClosePanel();
    bool PlayerInside() const { return inside_; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerLeave(engine::Collider& other) override;
    void OnFrame() override;
    void OnDisable() override;

private:
    void ShowButton(bool on);
    bool inside_ = false;
};

}  // namespace shop
