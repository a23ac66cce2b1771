// Sprites cut from a sheet: "file.png#name" takes the named rectangle of the
// sheet's JSON as texture coordinates (v from the bottom, as images are uploaded).
#include "engine/resources/Sprite.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <vector>

namespace {

TEST(SpriteSheet, NamedRectanglesBecomeTextureCoordinatesAndBadOnesNoSprite) {
    testing_support::QuietLog log;
    testing_support::ScratchAssets assets;
    std::filesystem::create_directories(assets.Folder() + "/sheet");
    const std::vector<unsigned char> pixels(8 * 4 * 4, 255);  // 8 wide, 4 high
    ASSERT_NE(stbi_write_png((assets.Folder() + "/sheet/s.png").c_str(), 8, 4, 4, pixels.data(), 8 * 4), 0);
    assets.Write("sheet/s.json", R"({"sprites": {"whole": [0, 0, 8, 4], "topRight": [4, 0, 4, 2],
                                   "off": [6, 0, 4, 4], "short": [0, 0, 1], "empty": [0, 0, 0, 4]}})");
    struct Case {
        const char* path;
        bool valid;
        glm::vec4 uv;
    };
    const Case cases[] = {
        {"sheet/s.png", true, {0, 0, 1, 1}},  // no name: the whole image
        {"sheet/s.png#whole", true, {0, 0, 1, 1}},
        {"sheet/s.png#topRight", true, {0.5f, 0.5f, 1, 1}},
        {"sheet/s.png#missing", false, {}},
        {"sheet/s.png#off", false, {}},    // past the image's edge
        {"sheet/s.png#short", false, {}},  // not four numbers
        {"sheet/s.png#empty", false, {}},
    };
    int errors = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::Sprite s = engine::Sprite::Load(c.path);
        EXPECT_EQ(s.IsValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(s.uvRect, c.uv);
        }
        if (!c.valid) {
            EXPECT_EQ(log.Errors(), ++errors) << "one error naming the rectangle";
        }
    }
    // Sprites of one sheet share its image.
    EXPECT_EQ(engine::Sprite::Load("sheet/s.png#whole").image, engine::Sprite::Load("sheet/s.png#topRight").image);
}

}  // namespace
