#pragma once
// A text widget: UTF-8 text in DejaVu Sans at fontSize canvas units, wrapped
// at the rectangle's width on spaces (and inside words too long for a line),
// aligned left/centre/right and top/middle/bottom within the rectangle.
// Lines that do not fit below overflow the rectangle rather than vanish.

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <vector>

namespace engine::ui {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches through to what they label

    std::string text;
    int fontSize = 14;
    TextAlignment alignment = TextAlignment::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;

    void Populate(UiDrawBuilder& out, glm::vec4 finalColor) override;

    // The lines the text is broken into at this pixel size and width (pixels).
    static std::vector<std::u32string> BreakLines(const std::u32string& text, int pixelSize, float maxWidth);
    static std::u32string DecodeUtf8(const std::string& s);
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAlignment> {
    static constexpr bool defined = true;
    static auto Get() {
        using A = ui::TextAlignment;
        return std::vector<std::pair<A, const char*>>{
            {A::UpperLeft, "UpperLeft"},     {A::UpperCenter, "UpperCenter"},   {A::UpperRight, "UpperRight"},
            {A::MiddleLeft, "MiddleLeft"},   {A::MiddleCenter, "MiddleCenter"}, {A::MiddleRight, "MiddleRight"},
            {A::LowerLeft, "LowerLeft"},     {A::LowerCenter, "LowerCenter"},   {A::LowerRight, "LowerRight"}};
    }
};
}  // namespace engine
