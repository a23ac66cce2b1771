/*
 * Turns UTF-8 text into textured quads, one for each drawable glyph. Populate builds a key from
 * what places the glyphs and calls LayOutGlyphs only when that key differs from the last one; the
 * layout decodes the text, breaks it into lines and positions the glyphs in pixels. Populate then
 * maps the stored quads through the current matrix, so moving or recolouring a label reuses them.
 */
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui {

ENGINE_COMPONENT(Text, "Text") {
    Graphic::DescribeFields(c);
    c.Field("text", &Text::text);
    c.Field("fontSize", &Text::fontSize);
    c.Field("alignment", &Text::alignment);
    c.Field("lineSpacing", &Text::lineSpacing);
    c.Field("wrap", &Text::wrap);
}

std::u32string Text::DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(U'\uFFFD');  // a stray byte shows as a replacement mark
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For 0xC3 0xA9, 0xC3 & 0x1F is 3, and (3 <<
        // 6) | 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : U'\uFFFD');
        // After a bad sequence only one byte is skipped, so a valid character starting inside it
        // is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

namespace {

float Advance(Font& font, const std::u32string& s, size_t from, size_t to, int px) {
    float w = 0.0f;
    for (size_t i = from; i < to; ++i) {
        w += font.GetGlyph(s[i], px).advance;
        if (i + 1 < to) w += font.Kerning(s[i], s[i + 1], px);
    }
    return w;
}

}  // namespace

std::vector<std::u32string> Text::BreakLines(const std::u32string& text, int px, float maxWidth) {
    std::vector<std::u32string> lines;
    Font* font = Font::Default();
    size_t start = 0;
    // The comparison includes the end so that empty text, or text ending in a newline, yields a
    // last empty line.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        const std::u32string para = text.substr(start, end - start);
        // Greedy: break at the last space before the line overflows; a word
        // wider than a whole line is cut where it overflows.
        size_t lineStart = 0;
        size_t lastSpace = std::u32string::npos;
        float width = 0.0f;
        // Without a font nothing can be measured, and each paragraph stays whole.
        for (size_t i = 0; font != nullptr && i < para.size(); ++i) {
            float adv = font->GetGlyph(para[i], px).advance;
            if (i > lineStart) adv += font->Kerning(para[i - 1], para[i], px);
            if (para[i] == U' ') lastSpace = i;
            // The first character of a line is accepted even if too wide, so every line makes
            // progress. Spaces may hang past the edge; the next other character causes the break.
            if (width + adv <= maxWidth || i == lineStart || para[i] == U' ') {
                width += adv;
                continue;
            }
            // With characters 10 wide, no kerning and a limit of 75, "one two three" overflows at
            // the second "t", index 8. The cut falls on the space at 7, giving "one two", and the
            // next line starts at 8.
            const size_t cut = lastSpace != std::u32string::npos && lastSpace > lineStart ? lastSpace : i;
            size_t trimmed = cut;
            while (trimmed > lineStart && para[trimmed - 1] == U' ') --trimmed;
            lines.push_back(para.substr(lineStart, trimmed - lineStart));
            lineStart = cut;
            while (lineStart < i && para[lineStart] == U' ') ++lineStart;
            lastSpace = std::u32string::npos;
            // Measure again what was carried over to the new line, including the current
            // character.
            width = Advance(*font, para, lineStart, i + 1, px);
        }
        lines.push_back(para.substr(lineStart));
        start = end + 1;
    }
    return lines;
}

void Text::LayOutGlyphs(Font& font, const GlyphLayoutKey& key) {
    glyphQuads_.clear();
    glyphKey_ = key;
    const int px = key.pixelSize;
    const glm::vec2 lo = key.lo;
    const glm::vec2 hi = key.hi;
    // The extra half pixel lets a line that exceeds the width only by rounding stay unbroken.
    const std::vector<std::u32string> lines =
        BreakLines(DecodeUtf8(text), px, wrap ? hi.x - lo.x + 0.5f : std::numeric_limits<float>::infinity());
    const Font::Metrics m = font.GetMetrics(px);
    const float lineH = m.lineHeight * lineSpacing;
    const float blockH = m.ascent - m.descent + lineH * (lines.size() - 1);
    // This relies on the enum's order, three columns to a row: MiddleRight is 5, so column 2 and
    // row 1.
    const int a = static_cast<int>(alignment);
    const int column = a % 3;  // 0 left, 1 centre, 2 right
    const int row = a / 3;     // 0 top, 1 middle, 2 bottom
    float baseline = row == 0 ? hi.y - m.ascent
                     : row == 1 ? (lo.y + hi.y) * 0.5f + blockH * 0.5f - m.ascent
                                : lo.y - m.descent + lineH * (lines.size() - 1);
    for (const std::u32string& line : lines) {
        const float width = Advance(font, line, 0, line.size(), px);
        // Whole pixels for the pen and the baseline keep the glyphs sharp.
        float pen = std::round(column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - width) * 0.5f : hi.x - width);
        const float base = std::round(baseline);
        for (size_t i = 0; i < line.size(); ++i) {
            const Font::Glyph& g = font.GetGlyph(line[i], px);
            if (g.drawable) {
                const glm::vec2 p0(pen + g.offset.x, base + g.offset.y);
                glyphQuads_.push_back(GlyphQuad{p0, p0 + g.size, g.uv});
            }
            pen += g.advance;
            if (i + 1 < line.size()) pen += font.Kerning(line[i], line[i + 1], px);
        }
        baseline -= lineH;
    }
}

void Text::Populate(UiDrawBuilder& out, const GraphicPlacement& at) {
    Font* font = Font::Default();
    if (font == nullptr || text.empty()) return;
    // Glyphs are rasterised at the size they cover on screen, then mapped back to local units.
    const float scale = glm::length(glm::vec3(at.toWorld[1]));
    if (scale < 1e-3f) return;  // shrunk away
    GlyphLayoutKey key;
    key.text = text;
    // A fontSize of 14 at scale 1.5 is rasterised at 21 pixels; tiny text keeps at least one.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    key.lo = at.rect.min * scale;
    key.hi = at.rect.Max() * scale;
    key.alignment = alignment;
    key.lineSpacing = lineSpacing;
    key.wrap = wrap;
    key.generation = font->Generation();
    if (!(key == glyphKey_)) LayOutGlyphs(*font, key);

    // Dividing by the scale undoes the pixel units of the layout; the early return above keeps it
    // from nearing zero.
    auto world = [&](glm::vec2 p) { return glm::vec2(at.toWorld * glm::vec4(p / scale, 0.0f, 1.0f)); };
    for (const GlyphQuad& q : glyphQuads_) {
        const glm::vec2 pos[4] = {world(q.lo), world({q.lo.x, q.hi.y}), world(q.hi), world({q.hi.x, q.lo.y})};
        // The texture corners follow the same order as the positions: bottom-left, top-left,
        // top-right, bottom-right.
        const glm::vec2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}};
        out.AddQuad(pos, uv, at.color, &font->Atlas(), font->AtlasVersion());
    }
}

}  // namespace engine::ui
