// make_ui_sprites: writes the generated sprites of the in-game interface
// (the joystick's ring and knob, the menu's level stars and lock) under ui/ of the
// assets folder.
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

// Alpha of a pixel from its place in the picture, both from 0 to 1 (y downward).
using Picture = std::function<float(float x, float y)>;

bool WritePicture(const fs::path& file, int width, int height, const Picture& picture) {
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            const float a = picture((x + 0.5f) / width, (y + 0.5f) / height);
            p[3] = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    fs::create_directories(file.parent_path());
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

// Whether (x, y) lies in a five-pointed star of radius r about (cx, cy).
bool InStar(float x, float y, float cx, float cy, float r) {
    float px[10], py[10];
    for (int k = 0; k < 10; ++k) {
        const float angle = -1.5707963f + k * 0.6283185f;
        const float rr = k % 2 == 0 ? r : r * 0.42f;
        px[k] = cx + rr * std::cos(angle);
        py[k] = cy + rr * std::sin(angle);
    }
    bool inside = false;
    for (int a = 0, b = 9; a < 10; b = a++) {
        if ((py[a] > y) != (py[b] > y) && x < (px[b] - px[a]) * (y - py[a]) / (py[b] - py[a]) + px[a]) inside = !inside;
    }
    return inside;
}

// Three stars in a row, the first `earned` solid and the others faint.
Picture Stars(int earned) {
    return [earned](float x, float y) {
        for (int k = 0; k < 3; ++k) {
            if (InStar(x * 3.0f, y, k + 0.5f, 0.55f, 0.45f)) return k < earned ? 1.0f : 0.28f;
        }
        return 0.0f;
    };
}

// A padlock: a shackle over a body.
float Lock(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.42f;
    const float ring = std::hypot(dx, dy);
    if (y < 0.45f && ring > 0.16f && ring < 0.24f) return 1.0f;
    if (x > 0.26f && x < 0.74f && y > 0.45f && y < 0.88f) return std::hypot(x - 0.5f, y - 0.62f) < 0.06f ? 0.0f : 1.0f;
    return 0.0f;
}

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
        !WriteSprite(assets / "ui/JoystickKnob.png", knobSize, knob) ||
        !WritePicture(assets / "ui/Stars0.png", 192, 64, Stars(0)) ||
        !WritePicture(assets / "ui/Stars1.png", 192, 64, Stars(1)) ||
        !WritePicture(assets / "ui/Stars2.png", 192, 64, Stars(2)) ||
        !WritePicture(assets / "ui/Stars3.png", 192, 64, Stars(3)) ||
        !WritePicture(assets / "ui/Locked.png", 64, 64, Lock) ||
        !WritePicture(assets / "ui/LevelBlocked.png", 64, 64, [](float, float) { return 0.45f; })) {
        std::cerr << "make_ui_sprites: cannot write under " << (assets / "ui").string() << "\n";
        return 1;
    }
    std::cout << "make_ui_sprites: wrote " << (assets / "ui").string() << "\n";
    return 0;
}
