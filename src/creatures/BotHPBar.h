#pragma once
// The floating health bar over an animal: a red part as long as the health
// left and a white part for the rest, turned to face the view. It is worked
// only while it shows on screen, and goes when the animal dies.

#include "engine/core/Component.h"

namespace engine {
class MeshRenderer;
}

namespace creatures {

class AnimalBotController;

class BotHPBar : public engine::Component {
public:
    engine::Ref<AnimalBotController> bot;       // on the bar's object or its ancestors when not set
    engine::Ref<engine::Transform> camTrf;      // the main camera's when not set
    engine::Ref<engine::MeshRenderer> rend;     // on the bar or below it when not set
    engine::Ref<engine::Transform> redBar, whiteBar;
    float percentage = 1.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool OnScreen() const;
};

}  // namespace creatures
