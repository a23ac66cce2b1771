#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_COMPONENT(Image, "Image") {
    Graphic::DescribeFields(c);
    c.Field("sprite", &Image::sprite);
    c.Field("type", &Image::type);
    c.Field("fillMethod", &Image::fillMethod);
    c.Field("fillOrigin", &Image::fillOrigin);
    c.Field("fillAmount", &Image::fillAmount);
    c.Field("fillClockwise", &Image::fillClockwise);
}

namespace {

constexpr float kPi = 3.14159265358979f;

// The point where a ray from the centre of the unit square at `angle` leaves it.
glm::vec2 SquareEdge(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * t;
}

// The filled part in 0..1 coordinates of the rectangle: a quad, or a fan round the centre.
std::vector<glm::vec2> FilledShape(const Image& img) {
    const float f = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (img.type == ImageType::Simple || f >= 1.0f) return {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (f <= 0.0f) return {};
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {
            const float a = img.fillOrigin == 1 ? 1.0f - f : 0.0f;
            const float b = img.fillOrigin == 1 ? 1.0f : f;
            return {{a, 0}, {a, 1}, {b, 1}, {b, 0}};
        }
        case FillMethod::Vertical: {
            const float a = img.fillOrigin == 1 ? 1.0f - f : 0.0f;
            const float b = img.fillOrigin == 1 ? 1.0f : f;
            return {{0, a}, {0, b}, {1, b}, {1, a}};
        }
        case FillMethod::Radial360: break;
    }
    // Sweep from the origin edge's midpoint round the centre, through every
    // corner passed on the way, so the fan follows the rectangle's outline.
    static const float startAngles[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    const float start = startAngles[std::clamp(img.fillOrigin, 0, 3)];
    const float sign = img.fillClockwise ? -1.0f : 1.0f;
    const float sweep = f * 2.0f * kPi;
    std::vector<glm::vec2> pts{{0.5f, 0.5f}, SquareEdge(start)};
    // Corners sit at 45° + k·90°; take those strictly inside the sweep, in order.
    std::vector<float> corners;
    for (int k = 0; k < 4; ++k) {
        float rel = std::fmod(sign * (kPi / 4 + k * kPi / 2 - start), 2.0f * kPi);
        if (rel < 0) rel += 2.0f * kPi;
        if (rel > 1e-5f && rel < sweep - 1e-5f) corners.push_back(rel);
    }
    std::sort(corners.begin(), corners.end());
    for (float rel : corners) pts.push_back(SquareEdge(start + sign * rel));
    pts.push_back(SquareEdge(start + sign * sweep));
    return pts;
}

}  // namespace

void Image::Populate(UiDrawBuilder& out, const GraphicPlacement& at) {
    const std::vector<glm::vec2> shape = FilledShape(*this);
    if (shape.size() < 3) return;
    const auto corners = RectTransform::CornersOf(at.rect, at.toWorld);
    const glm::vec2 origin(corners[0]);
    const glm::vec2 up = glm::vec2(corners[1]) - origin;
    const glm::vec2 across = glm::vec2(corners[3]) - origin;
    const glm::vec4 uvr = sprite ? sprite.uvRect : glm::vec4(0, 0, 1, 1);
    std::vector<glm::vec2> pos, uv;
    pos.reserve(shape.size());
    uv.reserve(shape.size());
    for (const glm::vec2& s : shape) {
        pos.push_back(origin + across * s.x + up * s.y);
        uv.emplace_back(uvr.x + (uvr.z - uvr.x) * s.x, uvr.y + (uvr.w - uvr.y) * s.y);
    }
    out.AddPolygon(pos.data(), uv.data(), static_cast<int>(pos.size()), at.color,
                   sprite ? sprite.image.get() : nullptr);
}

}  // namespace engine::ui
