#pragma once
// A screen overlay: the root of a widget tree drawn over the 3D view. Its
// rectangle covers the screen; with ScaleWithScreenSize the widgets are
// authored for referenceResolution and scaled to the real screen. Canvases
// are drawn in sortOrder (higher on top); within one, in hierarchy order.
// A Canvas below another canvas only marks a part that can be switched off.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/PointerEvent.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    // 0 scales by the width ratio, 1 by the height ratio, between blends them.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    int sortOrder = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Pixels per canvas unit for the current screen.
    float ScaleFactor() const;
    // The canvas rectangle in canvas units (the screen divided by the scale).
    glm::vec2 SizeInUnits() const;
    // No Canvas above it (a switched-off canvas hides the canvases inside it).
    bool IsRoot() const;
    // Puts the canvas object at the screen's centre with the scale of the screen.
    void PlaceOnScreen();

    // The widgets of this canvas under a screen point, topmost first.
    std::vector<RaycastResult> Raycast(glm::vec2 screenPosition);

    // Enabled root canvases of active objects in drawing order: sortOrder, then creation.
    static std::vector<Canvas*> RootsInDrawingOrder();

private:
    long long serial_ = 0;  // order of creation, for canvases of equal sortOrder
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::CanvasScaleMode> {
    static constexpr bool defined = true;
    static auto Get() {
        return std::vector<std::pair<ui::CanvasScaleMode, const char*>>{
            {ui::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {ui::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
    }
};
}  // namespace engine
