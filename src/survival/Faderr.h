#pragma once
// A screen flash that fades out: StartFade shows its image at full alpha, and the
// alpha runs down to nothing in half a second of real time (a paused game still
// sees it go), the image's colour kept.

#include "engine/core/Component.h"

namespace engine::ui {
class Image;
}

namespace survival {

class Faderr : public engine::Component {
public:
    static constexpr float kFadePerSecond = 2.0f;

    engine::Ref<engine::ui::Image> image;  // its own object's when not given
    float t = 0.0f;

    void StartFade();

    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace survival
