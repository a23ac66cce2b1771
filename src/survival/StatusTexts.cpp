/*
 * Three components that copy the player's progress into widgets. Each takes the text on its own
 * object when created, then looks the progress up again every frame, so a progress service that
 * appears later is picked up without any wiring.
 */
#include "survival/StatusTexts.h"

#include "core/PlayerProgress.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/GameServices.h"

#include <fmt/format.h>

#include <string>

namespace survival {

namespace {
// One number of the player's progress, when the scene has one, in decimal.
void ShowNumber(const engine::Ref<engine::ui::Text>& txt, int core::PlayerProgress::*number) {
    // The member pointer picks which number is read, so the level and the score share this code.
    const core::PlayerProgress* progress = services::Get<core::PlayerProgress>();
    if (txt && progress != nullptr) txt->text = std::to_string(progress->*number);
}
}  // namespace

ENGINE_COMPONENT(TextXP, "TextXP") { c.Field("ind", &TextXP::ind); }
ENGINE_COMPONENT(TextLevel, "TextLevel") {}
ENGINE_COMPONENT(ScoresText, "ScoresText") {}

// With thresholds 100 and 300, 150 points give 50 / 200 = 0.25. The result is not clamped: 350
// points would give 1.25.
float TextXP::Fraction(int xp, int next, int previous) {
    const float span = static_cast<float>(next) - static_cast<float>(previous);
    // Before the level is known both thresholds are 0: show an empty bar, not 0/0.
    if (span == 0.0f) return 0.0f;
    // The casts come before the subtraction, which avoids integer division and integer overflow.
    return (static_cast<float>(xp) - static_cast<float>(previous)) / span;
}

void TextXP::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void TextXP::OnFrame() {
    const core::PlayerProgress* progress = services::Get<core::PlayerProgress>();
    // With no progress in the scene the bar and the text keep their last contents.
    if (progress == nullptr) return;
    if (ind) {
        ind->fillAmount = Fraction(progress->playerXP, progress->playerXPtogetLVL, progress->playerXPtogetLVLprev);
    }
    if (txt) txt->text = fmt::format("{}/{}", progress->playerXP, progress->playerXPtogetLVL);
}

void TextLevel::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void TextLevel::OnFrame() { ShowNumber(txt, &core::PlayerProgress::playerLVL); }

void ScoresText::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void ScoresText::OnFrame() { ShowNumber(txt, &core::PlayerProgress::scores); }

}  // namespace survival
