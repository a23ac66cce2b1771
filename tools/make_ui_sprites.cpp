// make_ui_sprites: writes the generated sprites of the in-game interface
// (the joystick's ring and knob) under ui/ of the assets folder.
//
//     make_ui_sprites [ASSETS_DIR]
//
// The sprites are white with the shape in alpha, so an image's colour tints them.

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Alpha of a pixel from its distance to the centre, as a fraction of the radius.
using Shape = std::function<float(float r)>;

bool WriteSprite(const fs::path& file, int size, const Shape& shape) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    const float half = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float r = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::clamp(shape(r), 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    fs::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

// 1 inside, 0 outside, with a one-pixel soft edge at radius `edge`.
float Disc(float r, float edge, int size) { return std::clamp((edge - r) * size * 0.5f + 0.5f, 0.0f, 1.0f); }

}  // namespace

int main(int argc, char** argv) {
    const fs::path assets = argc > 1 ? fs::path(argv[1]) : fs::path(DRIFTWOOD_ASSETS_DIR);
    constexpr int ringSize = 256, knobSize = 128;
    // A faint disc with a bright rim.
    const Shape ring = [](float r) {
        return 0.18f * Disc(r, 0.97f, ringSize) + 0.6f * (Disc(r, 0.97f, ringSize) - Disc(r, 0.90f, ringSize));
    };
    const Shape knob = [](float r) { return 0.85f * Disc(r, 0.95f, knobSize); };
    if (!WriteSprite(assets / "ui/JoystickRing.png", ringSize, ring) ||
        !WriteSprite(assets / "ui/JoystickKnob.png", knobSize, knob)) {
        std::cerr << "make_ui_sprites: cannot write under " << (assets / "ui").string() << "\n";
        return 1;
    }
    std::cout << "make_ui_sprites: wrote " << (assets / "ui").string() << "\n";
    return 0;
}
