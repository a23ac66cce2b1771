/*
 * Three display components that cache the text widget on their own object at creation and rewrite
 * it each frame from the player's progress, whether or not the value changed. TextXP also keeps a
 * reference to the progress and fills a bar, while the other two fetch the progress anew each
 * frame. A missing widget is skipped.
 */
#include "survival/StatusTexts.h"

#include "core/PlayerProgress.h"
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
    // Counts only what was earned within the level: xp 150 between 100 and 300 gives 50 / 200 =
    // 0.25. The casts keep this from being an integer division, which would drop the fraction.
    return (static_cast<float>(xp) - static_cast<float>(previous)) / span;
}

void TextXP::OnCreate() {
    progress.Reset(core::PlayerProgress::Instance());
    txt.Reset(GetComponent<engine::ui::Text>());
}

void TextXP::OnFrame() {
    // With no progress the bar and text keep what they last showed.
    if (!progress) return;
    if (ind) {
        ind->fillAmount = Fraction(progress->playerXP, progress->playerXPtogetLVL, progress->playerXPtogetLVLprev);
    }
    if (txt) txt->text = fmt::format("{}/{}", progress->playerXP, progress->playerXPtogetLVL);
}

void TextLevel::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void TextLevel::OnFrame() {
    if (txt) txt->text = std::to_string(core::PlayerProgress::Instance()->playerLVL);
}

void ScoresText::OnCreate() { txt.Reset(GetComponent<engine::ui::Text>()); }

void ScoresText::OnFrame() {
    if (txt) txt->text = std::to_string(core::PlayerProgress::Instance()->scores);
}

}  // namespace survival
