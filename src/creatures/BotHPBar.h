#pragma once
// The floating health bar over an animal: a red part as long as the health
// left and a white part for the rest, turned to face the view. It is worked
// only while it shows on screen, and goes when the animal dies. Up close it
// shrinks so that it is never wider than a small part of the screen: an
// animal at the player's feet would otherwise hold its bar over the middle
// of the view.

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
    float maxScreenWidth = 0.15f;  // the widest the bar is drawn, in screen heights

    // The bar's width on screen, in screen heights, for a width in the world at a depth in front of a view.
    static float ScreenWidth(float worldWidth, float depth, float verticalFovDegrees);

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool OnScreen() const;
    void HoldScreenSize();

    glm::vec3 baseScale_{1.0f};
};

}  // namespace creatures
