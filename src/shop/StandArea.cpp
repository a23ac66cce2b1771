/*
 * Trigger events from the player's collider set inside_ and show or hide the button, and the frame
 * check turns the Trade key into OpenPanel while the flag is set and the button is visible. The
 * panel's own active state tells whether it is open, so OpenPanel and ClosePanel skip a panel
 * already in the wanted state.
 */
#include "shop/StandArea.h"

#include "core/GamePause.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "records/Tags.h"

namespace shop {

ENGINE_COMPONENT(StandArea, "StandArea") {
    c.Field("button", &StandArea::button);
    c.Field("panel", &StandArea::panel);
    c.Method("OpenPanel", &StandArea::OpenPanel);
    c.Method("ClosePanel", &StandArea::ClosePanel);
}

void StandArea::ShowButton(bool on) {
    if (button && button->ActiveSelf() != on) button->SetActive(on);
}

void StandArea::OnTriggerEnter(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag(records::Tags::player)) return;
    inside_ = true;
    ShowButton(true);
}

void StandArea::OnTriggerLeave(engine::Collider& other) {
    if (!other.GetSceneObject().CompareTag(records::Tags::player)) return;
    inside_ = false;
    ShowButton(false);
}

// Clears the flag with the button, so a stand enabled again waits for a new enter event before it
// takes the key.
void StandArea::OnDisable() {
    inside_ = false;
    ShowButton(false);
}

void StandArea::OnFrame() {
    // The key that stands for the button, where the button shows.
    if (inside_ && button && button->ActiveInHierarchy() && engine::Input::ButtonDown("Trade")) OpenPanel();
}

void StandArea::OpenPanel() {
    if (panel && !panel->ActiveSelf()) core::OpenPausingPanel(*panel);
}

void StandArea::ClosePanel() {
    if (panel && panel->ActiveSelf()) core::ClosePausingPanel(*panel);
}

}  // namespace shop
