#pragma once
// A text widget: UTF-8 text in DejaVu Sans at fontSize canvas units, wrapped
// at the rectangle's width on spaces (and inside words too long for a line),
// aligned left/centre/right and top/middle/bottom within the rectangle.
// Lines that do not fit below overflow the rectangle rather than vanish.

#include "engine/core/FieldCodec.h"
#include "engine/ui/Graphic.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

class Font;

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

    void Populate(UiDrawBuilder& out, const GraphicPlacement& at) override;

    // The lines the text is broken into at this pixel size and width (pixels).
    static std::vector<std::u32string> BreakLines(const std::u32string& text, int pixelSize, float maxWidth);
    static std::u32string DecodeUtf8(const std::string& s);

private:
    // The glyphs are laid out again only when something that places them changes.
    struct GlyphLayoutKey {
        std::string text;
        int pixelSize = 0;
        glm::vec2 lo{0.0f}, hi{0.0f};  // the rectangle in pixels
        TextAlignment alignment = TextAlignment::UpperLeft;
        float lineSpacing = 0.0f;
        bool wrap = false;
        std::uint64_t generation = 0;  // of the font atlas: a rebuilt atlas moves every glyph
        bool operator==(const GlyphLayoutKey&) const = default;
    };
    struct GlyphQuad {
        glm::vec2 lo, hi;  // pixels, in the rectangle's space scaled to the screen
        glm::vec4 uv;
    };
    void LayOutGlyphs(Font& font, const GlyphLayoutKey& key);

    GlyphLayoutKey glyphKey_;
    std::vector<GlyphQuad> glyphQuads_;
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
