/*
 * Drives two independent parts of a loading screen, each refreshed from its own OnFrame. The
 * caption steps through its texts by comparing the real clock with a stored deadline. The bar
 * keeps no state and reads the engine's load progress anew each frame.
 */
#include "menu/Loading.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace menu {

ENGINE_COMPONENT(LoadingAnim, "LoadingAnim") {
    c.Field("delta", &LoadingAnim::delta);
    c.Field("texts", &LoadingAnim::texts);
}

ENGINE_COMPONENT(LoadingProgress, "LoadingProgress") {
    c.Field("fill", &LoadingProgress::fill);
    c.Field("percent", &LoadingProgress::percent);
}

void LoadingAnim::OnCreate() {
    i = 0;
    Show();
    nextTime = engine::Time::RealSinceStartup() + delta;
}

void LoadingAnim::OnFrame() {
    if (texts.empty() || engine::Time::RealSinceStartup() < nextTime) return;
    i = (i + 1) % static_cast<int>(texts.size());
    Show();
    // Counted from now, not from the old deadline, so a long stall moves the caption one text on
    // instead of racing through several.
    nextTime = engine::Time::RealSinceStartup() + delta;
}

void LoadingAnim::Show() {
    if (texts.empty()) return;
    if (auto* text = GetComponent<engine::ui::Text>()) text->text = texts[i];
}

void LoadingProgress::OnFrame() {
    const float done = std::clamp(engine::Engine::Get().SceneLoadProgress(), 0.0f, 1.0f);
    if (fill) fill->fillAmount = done;
    // Rounded to the nearest whole, so 0.666 reads 67% and 0.996 already reads 100%.
    if (percent) percent->text = std::to_string(static_cast<int>(std::lround(done * 100.0f))) + "%";
}

}  // namespace menu
