/*
 * Sizes two bar parts by an animal's health and gives the bar the camera's rotation. OnFirstFrame
 * fills the references that were left unset. OnFrame then checks the animal first, visibility
 * second, and only after both touches any transform.
 */
#include "creatures/BotHPBar.h"

#include "creatures/AnimalBotController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace creatures {

ENGINE_COMPONENT(BotHPBar, "BotHPBar") {
    c.Field("bot", &BotHPBar::bot);
    c.Field("camTrf", &BotHPBar::camTrf);
    c.Field("rend", &BotHPBar::rend);
    c.Field("redBar", &BotHPBar::redBar);
    c.Field("whiteBar", &BotHPBar::whiteBar);
}

void BotHPBar::OnFirstFrame() {
    if (!bot) bot.Reset(GetComponentInParent<AnimalBotController>());
    if (!camTrf) {
        if (engine::Camera* view = engine::Camera::Main()) camTrf.Reset(&view->GetTransform());
    }
    if (!rend) rend.Reset(GetComponentInChildren<engine::MeshRenderer>());
}

bool BotHPBar::OnScreen() const {
    // OnFrame uses camTrf without a check of its own and relies on this test having passed.
    if (!rend || !rend->IsActiveAndEnabled() || !camTrf) return false;
    const auto* view = camTrf->GetSceneObject().GetComponent<engine::Camera>();
    // With no camera there is nothing to project with, so the bar counts as visible.
    if (view == nullptr) return true;
    const glm::vec3 at = view->WorldToScreenPoint(rend->GetTransform().Position());
    if (at.z <= 0.0f || at.z > view->farClip) return false;
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // Without a screen size only the depth test above decides.
    return w <= 0 || h <= 0 || (at.x >= 0.0f && at.x <= w && at.y >= 0.0f && at.y <= h);
}

void BotHPBar::OnFrame() {
    if (!bot) return;
    // A body does not carry a bar.
    if (!bot->isAlive) {
        GetSceneObject().SetActive(false);
        return;
    }
    if (!OnScreen()) return;
    // Health 30 of 120 gives 0.25, so red is 0.25 long and white 0.75; a zero maximum gives 0
    // instead of a division by zero.
    percentage = bot->healthMax > 0 ? static_cast<float>(bot->healthCurrent) / static_cast<float>(bot->healthMax) : 0.0f;
    if (redBar) redBar->localScale = glm::vec3(percentage, redBar->localScale.y, redBar->localScale.z);
    if (whiteBar && redBar) whiteBar->localScale = glm::vec3(1.0f - percentage, redBar->localScale.y, redBar->localScale.z);
    GetTransform().SetRotation(camTrf->Rotation());
}

}  // namespace creatures
