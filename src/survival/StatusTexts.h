#pragma once
// The texts of the player's progress, read from the player's progress each frame:
// the experience bar with its "xp/next" text, the level and the score.

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace survival {

class TextXP : public engine::Component {
public:
    engine::Ref<engine::ui::Image> ind;  // the experience bar

    // The bar's fill: progress from the current level's threshold to the next.
    static float Fraction(int xp, int next, int previous);

    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::Text> txt;
};

class TextLevel : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::Text> txt;
};

class ScoresText : public engine::Component {
public:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::ui::Text> txt;
};

}  // namespace survival
