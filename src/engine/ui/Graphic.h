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

    // Appends this widget's geometry; `finalColor` already holds the tint and group alpha.
    virtual void Populate(UiDrawBuilder& out, glm::vec4 finalColor) = 0;

    template <typename T>
    static void DescribeFields(ClassBuilder<T>& c) {
        c.Field("color", &Graphic::color);
        c.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

}  // namespace engine::ui
