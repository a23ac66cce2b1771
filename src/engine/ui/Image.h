#pragma once
// An image widget: a sprite (or a plain colour without one) stretched over
// the rectangle. A Filled image shows only fillAmount of itself, growing from
// one edge (Horizontal, Vertical) or sweeping round the centre (Radial360),
// which is how bars show a value.

#include "engine/core/FieldCodec.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    Sprite sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: the sweep starts at 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;  // Radial360

    void Populate(UiDrawBuilder& out, const GraphicPlacement& at) override;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::ImageType, const char*>>{{ui::ImageType::Simple, "Simple"},
                                                                  {ui::ImageType::Filled, "Filled"}};
    }
};
template <>
struct EnumNames<ui::FillMethod> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::FillMethod, const char*>>{{ui::FillMethod::Horizontal, "Horizontal"},
                                                                   {ui::FillMethod::Vertical, "Vertical"},
                                                                   {ui::FillMethod::Radial360, "Radial360"}};
    }
};
}  // namespace engine
