#pragma once
// Base of the widgets that draw something (Image, Text): a colour with alpha
// and whether the widget catches pointer hits.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawBuilder.h"

#include <glm/glm.hpp>

namespace engine::ui {

class Canvas;

// Where a graphic is drawn in this pass, as the canvas walk found it.
struct GraphicPlacement {
    RectTransform::Rect rect;  // in the graphic's local space
    glm::mat4 toWorld{1.0f};   // local to screen pixels
    glm::vec4 color{1.0f};     // colour × tint × group alpha
};

class Graphic : public Component {
public:
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;
    // Set by controls (pressed, not interactable); multiplies color. Not authored.
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};

    void OnCreate() override { RectTransform::Require(GetSceneObject()); }

    RectTransform& Rect() const { return RectTransform::Require(GetSceneObject()); }
    // The root canvas this widget is drawn on, or null.
    Canvas* RootCanvas() const;

    // Appends this widget's geometry.
    virtual void Populate(UiDrawBuilder& out, const GraphicPlacement& at) = 0;

    template <typename T>
    static void DescribeFields(ClassBuilder<T>& c) {
        c.Field("color", &Graphic::color);
        c.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace engine::ui
