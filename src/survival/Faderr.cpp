#include "survival/Faderr.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace survival {

ENGINE_COMPONENT(Faderr, "Faderr") {
    c.Field("image", &Faderr::image);
    c.Field("t", &Faderr::t);
    c.Method("StartFade", &Faderr::StartFade);
}

void Faderr::OnCreate() {
    if (!image) image.Reset(GetSceneObject().GetComponent<engine::ui::Image>());
}

void Faderr::StartFade() { t = 1.0f; }

void Faderr::OnFrame() {
    // Only while it fades: another part may drive the same image between flashes.
    if (!image || t <= 0.0f) return;
    t = std::max(t - kFadePerSecond * engine::Time::UnscaledDelta(), 0.0f);
    image->color.a = t;
}

}  // namespace survival
