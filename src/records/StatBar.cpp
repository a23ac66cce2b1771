#include "records/StatBar.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace records {

ENGINE_COMPONENT(StatBar, "StatBar") {
    c.Field("pcur", &StatBar::pcur);
    c.Field("pmax", &StatBar::pmax);
    c.Field("barColor", &StatBar::barColor);
    c.Field("BarIndicator", &StatBar::BarIndicator);
    c.Field("BarBack", &StatBar::BarBack);
    c.Field("t", &StatBar::t);
    c.Field("obj", &StatBar::obj);
    c.Method("SetMax", &StatBar::SetMax);
    c.Method("SetCurrent", &StatBar::SetCurrent);
    c.Method("Activebar", &StatBar::Activebar);
}

void StatBar::OnCreate() {
    if (BarIndicator) indicatorImage.Reset(BarIndicator->GetComponent<engine::ui::Image>());
    if (indicatorImage) indicatorImage->color = barColor;
}

void StatBar::SetMax(int a) {
    if (a > 0) pmax = a;
}

void StatBar::SetCurrent(int a) {
    pcur = std::clamp(a, 0, std::max(pmax, 0));
    Redraw();
}

void StatBar::Activebar(int timer) { t = static_cast<float>(timer); }

void StatBar::OnFrame() {
    if (obj) {
        t -= engine::Time::Delta();
        if (t < 0.0f && GetSceneObject().ActiveSelf()) {
            GetSceneObject().SetActive(false);
        }
    }
    // Follows direct writes of pcur or pmax.
    Redraw();
}

void StatBar::Redraw() {
    // A bar without a maximum yet shows empty rather than 0/0.
    dx = pmax > 0 ? std::clamp(static_cast<float>(pcur) / static_cast<float>(pmax), 0.0f, 1.0f) : 0.0f;
    // The vitals may set a bar up before the bar's own creation call has run.
    if (!indicatorImage && BarIndicator) indicatorImage.Reset(BarIndicator->GetComponent<engine::ui::Image>());
    if (indicatorImage) indicatorImage->fillAmount = dx;
}

}  // namespace records
