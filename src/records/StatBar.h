#pragma once
// A bar with an integer maximum and current value, drawn as the fill amount of
// its indicator image. It can hide itself a while after being shown (the target
// bar of whatever was hit last).

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace engine::ui {
class Image;
}

namespace records {

class StatBar : public engine::Component {
public:
    int pcur = 0;
    int pmax = 0;  // only values above 0 are taken
    glm::vec4 barColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::SceneObject> BarIndicator;  // the filled image
    engine::Ref<engine::SceneObject> BarBack;
    float t = 0.0f;    // seconds left before the bar hides itself
    bool obj = false;  // the bar hides itself when t runs out
    engine::Ref<engine::ui::Image> indicatorImage;

    void SetMax(int a);
    void SetCurrent(int a);
    void Activebar(int timer);

    // Current fill fraction, 0 to 1.
    float Fraction() const { return dx; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void Redraw();

    float dx = 0.0f;
};

}  // namespace records
