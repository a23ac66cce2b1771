/*
 * Shows one tree's remaining strikes on a shared bar and hides it when a countdown runs out. Show
 * picks the tree and restarts the countdown through ActivateBar; OnFrame then redraws from the
 * tree each frame until the time is up.
 */
#include "world/HealthBarResources.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "world/TreeController.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace world {

ENGINE_COMPONENT(HealthBarResources, "HealthBarResources") {
    c.Field("timer", &HealthBarResources::timer);
    c.Field("bar", &HealthBarResources::bar);
    c.Field("ind", &HealthBarResources::ind);
    c.Field("res", &HealthBarResources::res);
    c.Field("text", &HealthBarResources::text);
    c.Method("ActivateBar", &HealthBarResources::ActivateBar);
}

void HealthBarResources::ActivateBar() {
    if (bar) bar->SetActive(true);
    t = timer;
    Redraw();
}

void HealthBarResources::Show(TreeController& tree) {
    res.Reset(&tree);
    ActivateBar();
}

bool HealthBarResources::Shows(const TreeController& tree) const {
    return res.Get() == &tree && bar && bar->ActiveSelf();
}

void HealthBarResources::Hide(const TreeController& tree) {
    // A tree that goes must not hide the bar once it has moved on to another tree.
    if (Shows(tree)) bar->SetActive(false);
}

void HealthBarResources::OnFrame() {
    // Runs on below zero while the bar is hidden; ActivateBar sets it anew.
    t -= engine::Time::Delta();
    if (!bar || !bar->ActiveSelf()) return;
    if (t < 0.0f) {
        bar->SetActive(false);
        return;
    }
    Redraw();
}

void HealthBarResources::Redraw() {
    if (!res) return;
    const int max = res->treeHealthMax;
    // A strike while the tree falls takes it below zero; the bar reads empty.
    const int left = std::clamp(res->treeHealth, 0, std::max(max, 0));
    // With a maximum of 5, health 2 fills 0.4 and health -1 fills 0. A maximum of zero skips the
    // division.
    if (ind) ind->fillAmount = max > 0 ? static_cast<float>(left) / static_cast<float>(max) : 0.0f;
    if (text) {
        std::string shown = fmt::format("{0}/{1}", left, max);
        if (text->text != shown) text->text = std::move(shown);
    }
}

}  // namespace world
