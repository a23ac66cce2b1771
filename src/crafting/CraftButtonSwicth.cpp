/*
 * Marks one button of a row as chosen by giving it the active sprite and every other live button
 * the inactive one.
 */
#include "crafting/CraftButtonSwicth.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"

namespace crafting {

ENGINE_COMPONENT(CraftButtonSwicth, "CraftButtonSwicth") {
    c.Field("buttons_Image", &CraftButtonSwicth::buttons_Image);
    c.Field("ActiveImage", &CraftButtonSwicth::ActiveImage);
    c.Field("InActiveImage", &CraftButtonSwicth::InActiveImage);
    c.Method("OnClick", &CraftButtonSwicth::OnClick);
}

void CraftButtonSwicth::OnClick(float index) {
    for (std::size_t i = 0; i < buttons_Image.size(); ++i) {
        if (engine::ui::Image* image = buttons_Image[i].Get()) {
            // An index equal to no position, such as 1.5 or -1, leaves the whole row inactive.
            image->sprite = static_cast<float>(i) == index ? ActiveImage : InActiveImage;
        }
    }
}

}  // namespace crafting
