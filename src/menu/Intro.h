#pragma once
// The game scene's intro: an opening animation, then info windows that advance
// on a timer or on the "Next" button; after the last one (or the skip button) the
// intro camera's effects go, play starts and the tutorial is offered (once per save).

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Animator;
}
namespace engine::ui {
class Graphic;
}
namespace core {
class GameController;
}

namespace menu {

class PlayIntro;

class IntroAndSkip : public engine::Component {
public:
    float timeout = 4.0f;  // seconds each window stays
    std::vector<engine::Ref<engine::SceneObject>> objectsToSkip;
    int i = 0;  // the window shown
    engine::Ref<engine::Animator> animator;  // the opening; its own when unset
    engine::Ref<PlayIntro> playIntro;
    engine::Ref<core::GameController> gameController;
    engine::Ref<engine::ui::Graphic> opening;  // faded by the opening's track

    // The opening has ended: the windows start.
    void SetStart();
    // The next window, or after the last the end of the intro.
    void SkipCurrentWindow();
    // The skip button: the whole intro at once.
    void SkipAll();
    // The opening's track: the title card's opacity.
    void Fade(float alpha);

    float TimerCurrent() const { return timerCurrent; }

    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Finish();
    void ShowOnly(int window);

    float timerCurrent = 0.0f;
    bool started_ = false;
};

// On the intro camera: its animator, removed when the intro ends (the engine has no
// blur effect to remove with it).
class PlayIntro : public engine::Component {
public:
    void FinishCamera();

    void OnFirstFrame() override;

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace menu
