#pragma once
// A row of category buttons: the pressed one shows ActiveImage, the others InActiveImage.

#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

#include <vector>

namespace engine::ui {
class Image;
}

namespace crafting {

class CraftButtonSwicth : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> buttons_Image;
    engine::Sprite ActiveImage, InActiveImage;

    void OnClick(float index);
};

}  // namespace crafting
