// make_icons: draws every catalogue kind's icon from its model into one atlas.
//
//     make_icons [--assets DIR] [--out DIR]
//
// The kinds are the records of the ItemsSetup component of scenes/game.json, in
// catalogue order; each is drawn from its `template` (a building piece's is its
// piece), alone, offscreen; a kind with none that is held (the fists) is drawn as
// the hands hold it, and a place (a town's sign, a cave) from templates/places/.
// A kind with none of these, or whose template draws no mesh, gets a magenta "?"
// tile, and the tool names those kinds. Writes
// icons/atlas.png and icons/atlas.json ({"sprites": {"Kind": [x, y, w, h]}}) under
// --out (default: the assets folder). The same models give the same bytes.

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/IconPainter.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_easy_font.h>
#pragma GCC diagnostic pop
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTile = 96;     // pixels of one icon: sharp on a tablet's tile
constexpr int kColumns = 12;  // of the atlas; rows as many as the kinds need

struct Kind {
    std::string type;
    std::string templatePath;  // empty: none
};

std::vector<Kind> CatalogueKinds(const nlohmann::json& scene) {
    std::vector<Kind> kinds;
    for (const auto& o : scene.at("objects")) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("class", "") != "ItemsSetup") continue;
            for (const char* group : {"weapons", "foods", "others"}) {
                for (const auto& r : c.value(group, nlohmann::json::array())) {
                    const auto t = r.find("template");
                    kinds.push_back({r.at("type").get<std::string>(),
                                     t != r.end() && t->is_string() ? t->get<std::string>() : std::string()});
                }
            }
        }
    }
    return kinds;
}

// Magenta with a white "?" in stb's bitmap font: plainly not a picture of anything.
std::vector<std::uint8_t> Placeholder() {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(kTile) * kTile * 4);
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile; ++x) {
            const bool edge = x < 4 || y < 4 || x >= kTile - 4 || y >= kTile - 4;
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kTile + x) * 4];
            p[0] = edge ? 120 : 230, p[1] = 0, p[2] = edge ? 120 : 200, p[3] = 255;
        }
    }
    struct Vertex {
        float x, y, z;
        std::uint8_t colour[4];
    };
    std::vector<Vertex> quads(64);
    char text[] = "?";
    const int count = stb_easy_font_print(0, 0, text, nullptr, quads.data(), static_cast<int>(quads.size() * sizeof(Vertex)));
    constexpr int scale = 9;
    const int ox = (kTile - stb_easy_font_width(text) * scale) / 2, oy = (kTile - 7 * scale) / 2;
    for (int q = 0; q < count; ++q) {
        const Vertex* v = &quads[static_cast<size_t>(q) * 4];
        const int x0 = ox + static_cast<int>(std::min(v[0].x, v[2].x)) * scale;
        const int x1 = ox + static_cast<int>(std::max(v[0].x, v[2].x)) * scale;
        const int y0 = oy + static_cast<int>(std::min(v[0].y, v[2].y)) * scale;
        const int y1 = oy + static_cast<int>(std::max(v[0].y, v[2].y)) * scale;
        for (int y = std::max(y0, 0); y < std::min(y1, kTile); ++y) {
            for (int x = std::max(x0, 0); x < std::min(x1, kTile); ++x) {
                std::uint8_t* p = &rgba[(static_cast<size_t>(y) * kTile + x) * 4];
                p[0] = p[1] = p[2] = 255;
            }
        }
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets = DRIFTWOOD_ASSETS_DIR, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--assets" || arg == "--out") && i + 1 < argc) {
            (arg == "--assets" ? assets : out) = argv[++i];
        } else {
            std::cerr << "usage: make_icons [--assets DIR] [--out DIR]\n";
            return 2;
        }
    }
    if (out.empty()) out = assets;
    engine::Resources::SetRoot(assets.string());
    try {
        const std::vector<Kind> kinds = CatalogueKinds(engine::Resources::ReadJson("scenes/game.json"));
        if (kinds.empty()) throw std::runtime_error("scenes/game.json has no catalogue");

        engine::Engine engine;
        auto painter = engine::IconPainter::Create(engine, kTile);
        if (!painter) throw std::runtime_error("no offscreen GL surface to draw on");

        const int rows = (static_cast<int>(kinds.size()) + kColumns - 1) / kColumns;
        const int width = kColumns * kTile, height = rows * kTile;
        std::vector<std::uint8_t> atlas(static_cast<size_t>(width) * height * 4, 0);
        nlohmann::ordered_json sprites = nlohmann::ordered_json::object();
        std::vector<std::string> placeholders;
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Kind& kind = kinds[i];
            std::optional<std::vector<std::uint8_t>> icon;
            // No item template: a held kind is drawn as the hands hold it, a place as it stands.
            std::string from = kind.templatePath;
            for (const char* folder : {"templates/held/", "templates/places/"}) {
                if (from.empty() && fs::exists(assets / (folder + kind.type + ".json"))) from = folder + kind.type;
            }
            if (!from.empty()) {
                const engine::Template tmpl = engine::Template::Load(from);
                if (tmpl) icon = painter->Paint(tmpl);
            }
            if (!icon) {
                icon = Placeholder();
                placeholders.push_back(kind.type);
            }
            const int x = static_cast<int>(i % kColumns) * kTile, y = static_cast<int>(i / kColumns) * kTile;
            for (int row = 0; row < kTile; ++row) {
                std::copy_n(icon->data() + static_cast<size_t>(row) * kTile * 4, kTile * 4,
                            atlas.data() + (static_cast<size_t>(y + row) * width + x) * 4);
            }
            sprites[kind.type] = {x, y, kTile, kTile};
        }

        fs::create_directories(out / "icons");
        const fs::path png = out / "icons/atlas.png", rects = out / "icons/atlas.json";
        if (stbi_write_png(png.string().c_str(), width, height, 4, atlas.data(), width * 4) == 0) {
            throw std::runtime_error("cannot write " + png.string());
        }
        // One kind a line, so a change to the catalogue reads as a change of lines.
        std::ofstream json(rects, std::ios::binary);
        json << "{\n  \"size\": [" << width << ", " << height << "],\n  \"sprites\": {\n";
        for (auto it = sprites.begin(); it != sprites.end(); ++it) {
            json << "    " << nlohmann::json(it.key()).dump() << ": " << it.value().dump()
                 << (std::next(it) == sprites.end() ? "\n" : ",\n");
        }
        json << "  }\n}\n";
        if (!json) throw std::runtime_error("cannot write " + rects.string());

        std::cout << "make_icons: " << kinds.size() << " icons written to " << png.string() << "\n";
        if (!placeholders.empty()) {
            std::cout << "make_icons: placeholders for kinds without a model:";
            for (const std::string& p : placeholders) std::cout << " " << p;
            std::cout << "\n";
        }
    } catch (const std::exception& e) {
        std::cerr << "make_icons: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
