/*
 * Scales the two parts of a health bar by the animal's health, turns the bar to the camera and
 * limits its size on screen. OnFirstFrame fills in links left unset and records the original
 * scale. OnFrame then hides the bar of a dead animal, stops early when OnScreen says no, and
 * otherwise updates the parts before HoldScreenSize sets the whole.
 */
#include "creatures/BotHPBar.h"

#include "creatures/AnimalBotController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <limits>

namespace creatures {

ENGINE_COMPONENT(BotHPBar, "BotHPBar") {
    c.Field("bot", &BotHPBar::bot);
    c.Field("camTrf", &BotHPBar::camTrf);
    c.Field("rend", &BotHPBar::rend);
    c.Field("redBar", &BotHPBar::redBar);
    c.Field("whiteBar", &BotHPBar::whiteBar);
    c.Field("maxScreenWidth", &BotHPBar::maxScreenWidth);
}

float BotHPBar::ScreenWidth(float worldWidth, float depth, float verticalFovDegrees) {
    // The height the view covers at that depth. A bar 1 wide at depth 2 under 60 degrees gives 1 /
    // 2.31, about 0.43 screen heights. At or behind the camera the answer is infinite.
    const float view = 2.0f * depth * std::tan(glm::radians(verticalFovDegrees) * 0.5f);
    return view > 0.0f ? worldWidth / view : std::numeric_limits<float>::infinity();
}

void BotHPBar::OnFirstFrame() {
    if (!bot) bot.Reset(GetComponentInParent<AnimalBotController>());
    if (!camTrf) {
        if (engine::Camera* view = engine::Camera::Main()) camTrf.Reset(&view->GetTransform());
    }
    if (!rend) rend.Reset(GetComponentInChildren<engine::MeshRenderer>());
    // Each shrink starts from this scale; working from the current one would compound frame by
    // frame and never grow back.
    baseScale_ = GetTransform().localScale;
}

void BotHPBar::HoldScreenSize() {
    const auto* view = camTrf->GetSceneObject().GetComponent<engine::Camera>();
    // A limit of zero or less turns the shrinking off.
    if (view == nullptr || maxScreenWidth <= 0.0f) return;
    engine::Transform& t = GetTransform();
    const glm::vec3 parentScale = t.Parent() != nullptr ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    const float width = std::abs(baseScale_.x * parentScale.x);
    const float depth = glm::dot(t.Position() - camTrf->Position(), camTrf->Forward());
    const float shown = ScreenWidth(width, depth, view->fieldOfView);
    // A shown width of 0.43 against a limit of 0.15 gives about 0.35; an infinite width gives 0,
    // so the bar vanishes.
    const float k = shown > maxScreenWidth ? maxScreenWidth / shown : 1.0f;
    t.localScale = baseScale_ * k;
}

bool BotHPBar::OnScreen() const {
    if (!rend || !rend->IsActiveAndEnabled() || !camTrf) return false;
    const auto* view = camTrf->GetSceneObject().GetComponent<engine::Camera>();
    if (view == nullptr) return true;
    const glm::vec3 at = view->WorldToScreenPoint(rend->GetTransform().Position());
    if (at.z <= 0.0f || at.z > view->farClip) return false;
    const int w = engine::Screen::Width(), h = engine::Screen::Height();
    // While the screen has no size yet, the bar counts as visible.
    return w <= 0 || h <= 0 || (at.x >= 0.0f && at.x <= w && at.y >= 0.0f && at.y <= h);
}

void BotHPBar::OnFrame() {
    if (!bot) return;
    // A body does not carry a bar.
    if (!bot->isAlive) {
        GetSceneObject().SetActive(false);
        return;
    }
    // OnScreen is false without camTrf, and the lines below rely on that when they use it
    // unchecked.
    if (!OnScreen()) return;
    percentage = bot->healthMax > 0 ? static_cast<float>(bot->healthCurrent) / static_cast<float>(bot->healthMax) : 0.0f;
    if (redBar) redBar->localScale = glm::vec3(percentage, redBar->localScale.y, redBar->localScale.z);
    if (whiteBar && redBar) whiteBar->localScale = glm::vec3(1.0f - percentage, redBar->localScale.y, redBar->localScale.z);
    GetTransform().SetRotation(camTrf->Rotation());
    HoldScreenSize();
}

}  // namespace creatures
