/*
 * Runs the intro as a small state machine over one index and one countdown. SetStart switches the
 * opening off, shows window 0 and sets started_, and until then OnFrame does nothing. OnFrame then
 * counts down and calls SkipCurrentWindow, which either moves on one window or ends in Finish.
 * SkipAll goes to Finish directly, where the camera part is removed before the game controller is
 * told to leave the intro.
 */
#include "menu/Intro.h"

#include "core/GameController.h"
#include "engine/animation/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace menu {

ENGINE_COMPONENT(IntroAndSkip, "IntroAndSkip") {
    c.Field("timeout", &IntroAndSkip::timeout);
    c.Field("objectsToSkip", &IntroAndSkip::objectsToSkip);
    c.Field("animator", &IntroAndSkip::animator);
    c.Field("playIntro", &IntroAndSkip::playIntro);
    c.Field("gameController", &IntroAndSkip::gameController);
    c.Field("opening", &IntroAndSkip::opening);
    c.Method("SetStart", &IntroAndSkip::SetStart);
    c.Method("SkipCurrentWindow", &IntroAndSkip::SkipCurrentWindow);
    c.Method("SkipAll", &IntroAndSkip::SkipAll);
    c.Method("Fade", &IntroAndSkip::Fade);
}

ENGINE_COMPONENT(PlayIntro, "PlayIntro") { c.Method("FinishCamera", &PlayIntro::FinishCamera); }

void IntroAndSkip::OnFirstFrame() {
    if (!animator) animator = GetComponent<engine::Animator>();
    ShowOnly(-1);  // no window over the opening
    // With an animator present, started_ stays false until SetStart is called from outside this
    // class.
    if (!animator) SetStart();  // no opening to wait for
}

void IntroAndSkip::SetStart() {
    if (animator) animator->SetEnabled(false);
    if (opening) opening->GetSceneObject().SetActive(false);
    started_ = true;
    timerCurrent = timeout;
    i = 0;
    ShowOnly(0);
}

void IntroAndSkip::OnFrame() {
    if (!started_ || (animator && animator->Enabled())) return;
    if (timerCurrent > 0.0f) {
        // Real time: the intro holds the game's clock still.
        timerCurrent -= engine::Time::UnscaledDelta();
        return;
    }
    if (i < static_cast<int>(objectsToSkip.size())) {
        SkipCurrentWindow();
    } else {
        SetEnabled(false);
    }
}

void IntroAndSkip::SkipCurrentWindow() {
    // The cast comes before the subtraction, so an empty list gives -1 and ends the intro, where
    // an unsigned size would wrap. With three windows, i = 0 and 1 move on and i = 2 finishes.
    if (i >= static_cast<int>(objectsToSkip.size()) - 1) {
        Finish();
        return;
    }
    ShowOnly(i + 1);
    i += 1;
    timerCurrent = timeout;
}

void IntroAndSkip::SkipAll() { Finish(); }

void IntroAndSkip::Finish() {
    if (playIntro) playIntro->FinishCamera();
    SetEnabled(false);
    // Past the last window, so if the component were enabled again OnFrame would only run the
    // timer out and switch it off.
    i = static_cast<int>(objectsToSkip.size());
    if (gameController) gameController->LeaveIntro();  // play runs, then the tutorial (once per save)
}

void IntroAndSkip::Fade(float alpha) {
    if (opening) opening->color.a = alpha;
}

void IntroAndSkip::ShowOnly(int window) {
    // No index equals -1, so that value hides every window. An unset entry is skipped but keeps
    // its turn and its timeout.
    for (int w = 0; w < static_cast<int>(objectsToSkip.size()); ++w) {
        if (objectsToSkip[w]) objectsToSkip[w]->SetActive(w == window);
    }
}

void PlayIntro::OnFirstFrame() { animator_ = GetComponent<engine::Animator>(); }

void PlayIntro::FinishCamera() {
    engine::Engine& e = engine::Engine::Get();
    if (animator_) e.Destroy(animator_.Get());
    e.Destroy(this);
}

}  // namespace menu
