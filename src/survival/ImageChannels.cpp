/*
 * Writes one colour channel at a time to the image on its own object, looked up on each call.
 */
#include "survival/ImageChannels.h"

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace survival {

ENGINE_COMPONENT(ImageChannels, "ImageChannels") {
    c.Method("SetRed", &ImageChannels::SetRed);
    c.Method("SetGreen", &ImageChannels::SetGreen);
    c.Method("SetBlue", &ImageChannels::SetBlue);
    c.Method("SetAlpha", &ImageChannels::SetAlpha);
}

void ImageChannels::Set(int channel, float v) {
    // Values outside 0 to 1 are clamped, so 1.2 becomes 1; without an image the call does nothing.
    if (auto* image = GetComponent<engine::ui::Image>()) image->color[channel] = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace survival
