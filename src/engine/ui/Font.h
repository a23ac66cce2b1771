#pragma once
// A TrueType font rasterised with stb_truetype into one glyph atlas image
// (white, coverage in alpha), a glyph at a pixel size the first time it is
// asked for. The atlas's version goes up whenever its pixels change, so the
// renderer knows to upload it again. When the atlas fills up it is emptied at
// the start of the next draw pass and refilled with what is still shown.

#include "engine/resources/Resources.h"
#include "engine/ui/UiDrawList.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr int kAtlasSize = 1024;

    struct Glyph {
        glm::vec2 offset{0.0f};  // bottom-left of the bitmap from the pen on the baseline, pixels, y up
        glm::vec2 size{0.0f};    // bitmap size in pixels (0 for blanks)
        glm::vec4 uv{0.0f};      // u0, v0, u1, v1 in the atlas (v0 at the bottom)
        float advance = 0.0f;    // pen movement in pixels
        bool drawable = false;   // has pixels in the atlas now
    };
    struct Metrics {
        float ascent = 0.0f;      // above the baseline, pixels
        float descent = 0.0f;     // below the baseline, negative
        float lineHeight = 0.0f;  // baseline to baseline
    };

    // DejaVu Sans; null (with one logged error) when the font file cannot be read.
    static Font* Default();
    // Null when the file cannot be read or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path);

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    Metrics GetMetrics(int pixelSize) const;

    const Image& Atlas() const { return atlas_; }
    std::uint64_t AtlasVersion() const { return version_; }
    // Goes up when the atlas is emptied (every glyph moves).
    std::uint64_t Generation() const { return generation_; }

    // Called before each draw pass: empties a full atlas.
    static void StartDrawPass();
    // Gives every command that draws from a font atlas the atlas's final version
    // for this pass (glyphs added late in the pass change the pixels of earlier texts).
    static void StampVersions(UiDrawList& list);

    ~Font();

private:
    Font();
    void ClearAtlas();
    bool Pack(int w, int h, int& x, int& y);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    Image atlas_;
    std::uint64_t version_ = 1;
    std::uint64_t generation_ = 0;
    bool full_ = false;
    std::map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine::ui
