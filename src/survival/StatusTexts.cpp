#include "survival/StatusTexts.h"

#include "core/GameController.h"
#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <string>

namespace survival {

ENGINE_COMPONENT(TextXP, "TextXP") { c.Field("ind", &TextXP::ind); }
ENGINE_COMPONENT(TextLevel, "TextLevel") {}
ENGINE_COMPONENT(ScoresText, "ScoresText") {}

float TextXP::Fraction(int xp, int next, int previous) {
    const float span = static_cast<float>(next) - static_cast<float>(previous);
    // Before the level is known both thresholds are 0: show an empty bar, not 0/0.
    if (span == 0.0f) return 0.0f;
    return (static_cast<float>(xp) - static_cast<float>(previous)) / span;
}

void TextXP::OnCreate() {
    gc.Reset(core::GameController::Instance());
    txt.Reset(GetComponent<engine::ui::Text>());
}

void TextXP::OnFrame() {
    if (!gc) return;
    if (ind) ind->fillAmount = Fraction(gc->playerXP, gc->playerXPtogetLVL, gc->playerXPtogetLVLprev);
    if (txt) txt->text = fmt::format("{}/{}", gc->playerXP, gc->playerXPtogetLVL);
}

void TextLevel::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void TextLevel::OnFrame() {
    if (txt) txt->text = std::to_string(core::GameController::Instance()->playerLVL);
}

void ScoresText::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void ScoresText::OnFrame() {
    if (txt) txt->text = std::to_string(core::GameController::Instance()->scores);
}

}  // namespace survival
