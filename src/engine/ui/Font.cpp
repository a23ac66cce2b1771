/*
 * Loads a TrueType font and rasterizes glyphs on demand into one square RGBA atlas. GetGlyph
 * returns a cached glyph or packs a new one; when the atlas has no room it only sets a flag, and
 * StartDrawPass later empties the atlas so that glyphs are packed afresh. Version and generation
 * counters record changes to the pixels and rebuilds of the whole atlas. The draw pass functions
 * act on the default font alone.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace engine::ui {

struct Font::Impl {
    // stb_truetype reads from these bytes through info without copying them, so they must live as
    // long as info and stay unmoved.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    stbrp_context packer{};
    std::vector<stbrp_node> nodes;
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::unique_ptr<Font> f(new Font());
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* d = f->impl_->data.data();
    // The empty check comes first, so stb never reads from an empty buffer.
    if (f->impl_->data.empty() || stbtt_InitFont(&f->impl_->info, d, stbtt_GetFontOffsetForIndex(d, 0)) == 0) {
        return nullptr;
    }
    f->atlas_.width = f->atlas_.height = kAtlasSize;
    f->ClearAtlas();
    return f;
}

namespace {
std::unique_ptr<Font>& DefaultSlot() {
    static std::unique_ptr<Font> font;
    return font;
}
}  // namespace

Font* Font::Default() {
    // Loading is attempted once; after a failure every later call returns null without touching
    // the disk or logging again.
    static bool tried = false;
    if (!tried) {
        tried = true;
        DefaultSlot() = Load(kDefaultPath);
        if (!DefaultSlot()) Log::Error("Font '{0}' cannot be read; texts are not drawn", kDefaultPath);
    }
    return DefaultSlot().get();
}

void Font::ClearAtlas() {
    atlas_.rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    // Texels are white with zero alpha; glyphs write only alpha, so filtering at their edges
    // blends no dark colour in.
    for (size_t i = 0; i < atlas_.rgba.size(); i += 4) atlas_.rgba[i] = atlas_.rgba[i + 1] = atlas_.rgba[i + 2] = 255;
    impl_->nodes.assign(kAtlasSize, stbrp_node{});
    // One node per pixel of width lets the packer work at full horizontal resolution.
    stbrp_init_target(&impl_->packer, kAtlasSize, kAtlasSize, impl_->nodes.data(), kAtlasSize);
    glyphs_.clear();
    full_ = false;
    ++version_;
    // Texture coordinates handed out earlier are now stale, whereas adding a glyph raises only
    // version_.
    ++generation_;
}

bool Font::Pack(int w, int h, int& x, int& y) {
    stbrp_rect r{};
    r.w = w + 1;  // one pixel apart, so filtering never bleeds a neighbour in
    r.h = h + 1;
    if (stbrp_pack_rects(&impl_->packer, &r, 1) == 0 || !r.was_packed) return false;
    x = r.x;
    y = r.y;
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    // The size fills the upper 32 bits and the codepoint the lower, so the same letter at 16 and
    // 24 pixels gets two entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    const stbtt_fontinfo& info = impl_->info;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    const int cp = static_cast<int>(codepoint);
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &bearing);
    g.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info, cp, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    // Glyphs with an empty box, such as a space, skip packing and are cached with their advance
    // alone.
    if (w > 0 && h > 0) {
        int px = 0, py = 0;
        if (!Pack(w, h, px, py)) {
            // Clearing right here would invalidate glyphs already fetched for this pass, so the
            // rebuild waits for StartDrawPass.
            full_ = true;
            static Glyph missing;
            // Not cached, so a later call tries again; the shared static is overwritten by the
            // next glyph that fails to fit.
            missing = g;  // advances right, draws nothing until the atlas is rebuilt
            return missing;
        }
        std::vector<unsigned char> bitmap(static_cast<size_t>(w) * h);
        stbtt_MakeCodepointBitmap(&info, bitmap.data(), w, h, w, scale, scale, cp);
        for (int row = 0; row < h; ++row) {
            for (int col = 0; col < w; ++col) {
                atlas_.rgba[(static_cast<size_t>(py + row) * kAtlasSize + px + col) * 4 + 3] = bitmap[row * w + col];
            }
        }
        ++version_;
        const float s = static_cast<float>(kAtlasSize);
        // With y0 = -10 and y1 = 2 the offset is -2: the glyph's bottom edge sits two pixels below
        // the baseline.
        g.offset = glm::vec2(x0, -y1);  // the bitmap box is y-down from the baseline
        g.size = glm::vec2(w, h);
        // V is flipped: atlas row 0 maps to v = 1, so the second component is the glyph's bottom
        // edge and the fourth its top.
        g.uv = glm::vec4(px / s, 1.0f - (py + h) / s, (px + w) / s, 1.0f - py / s);
        g.drawable = true;
    }
    // The reference points into glyphs_ and dies when ClearAtlas empties it.
    return glyphs_.emplace(key, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) * scale;
}

Font::Metrics Font::GetMetrics(int pixelSize) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    // Descent is normally negative, so subtracting it adds height: 800, -200 and gap 90 at scale
    // 0.02 give a line height of 21.8.
    return Metrics{ascent * scale, descent * scale, (ascent - descent + gap) * scale};
}

void Font::StartDrawPass() {
    if (Font* f = DefaultSlot().get(); f != nullptr && f->full_) f->ClearAtlas();
}

void Font::StampVersions(UiDrawList& list) {
    const Font* f = DefaultSlot().get();
    if (f == nullptr) return;
    for (UiDrawCommand& c : list.commands) {
        // Packing glyphs raises version_, so commands recorded before the last glyph was added are
        // brought up to the current number here.
        if (c.texture == &f->atlas_) c.textureVersion = f->version_;
    }
}

}  // namespace engine::ui
