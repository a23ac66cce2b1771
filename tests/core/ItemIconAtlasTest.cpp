// The item icons: every catalogue kind shows its own tile of the atlas, drawn from
// its model, or the marked placeholder when it has no model; and make_icons draws
// the committed atlas again byte for byte.
#include "records/ItemsSetup.h"
#include "engine/core/Engine.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using records::ItemType;

namespace {

// Checks the item icons from two sides. One test walks the item names through the running game
// scene's dictionary and inspects the atlas pixels that each sprite's rectangle points at. The
// other runs make_icons twice into a temporary folder and compares the two results with each other
// and with the committed files. Both comparisons go through Bytes, which returns an empty string
// for a file it cannot open, so the test also demands that the first result is not empty.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ItemIcons, EveryKindHasItsOwnTileDrawnFromItsModel) {
    testing_support::GameSceneInPlay game;
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    ASSERT_NE(setup, nullptr);

    // A tile is known by its left and top edge. The insertion reports false when that pair is
    // there already, which is how two kinds sharing one tile are found.
    std::set<std::pair<float, float>> corners;
    for (const auto& [type, name] : records::ItemTypeNames()) {
        SCOPED_TRACE(std::string(name));
        const records::ItemStats& r = setup->itemsDictionary()[type];
        EXPECT_EQ(r.inventoryItemSprite.path, "icons/atlas.png#" + std::string(name));
        ASSERT_TRUE(r.inventoryItemSprite.IsValid());
        EXPECT_TRUE(corners.emplace(r.inventoryItemSprite.uvRect.x, r.inventoryItemSprite.uvRect.w).second)
            << "a tile of its own";
        const engine::Image& atlas = *r.inventoryItemSprite.image;
        const int x0 = static_cast<int>(r.inventoryItemSprite.uvRect.x * atlas.width + 0.5f);
        // The sprite's rectangle counts upwards from the bottom while pixel rows count from the
        // top, hence one minus the top edge. The added half rounds: a product of 63.9999 would
        // otherwise be cut to 63 and shift the whole tile.
        const int y0 = static_cast<int>((1.0f - r.inventoryItemSprite.uvRect.w) * atlas.height + 0.5f);
        const int side = static_cast<int>((r.inventoryItemSprite.uvRect.z - r.inventoryItemSprite.uvRect.x) * atlas.width + 0.5f);
        auto pixel = [&](int x, int y) { return &atlas.rgba[(static_cast<size_t>(y0 + y) * atlas.width + x0 + x) * 4]; };
        // The placeholder is magenta to the edge; a drawn model stands on a clear background.
        const std::uint8_t* inner = pixel(6, 6);
        const bool placeholder = inner[0] == 230 && inner[1] == 0 && inner[2] == 200 && inner[3] == 255;
        // Pixels with an alpha of 200 or less do not count, so faint edges cannot pass for a
        // drawing. For a tile 64 pixels wide the bound is 4096 / 200 = 20, so 21 such pixels are
        // enough.
        int opaque = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) opaque += pixel(x, y)[3] > 200;
        }
        // A fishing rod, the thinnest, covers under one part in a hundred even on the diagonal.
        EXPECT_GT(opaque, side * side / 200) << "something drawn, not a blank tile (thin things cover little)";
        const auto drawnFrom = [&](const char* folder) {
            return std::filesystem::exists(std::filesystem::path(DRIFTWOOD_ASSETS_DIR) / folder / (std::string(name) + ".json"));
        };
        EXPECT_FALSE(placeholder) << "a kind without a model";
        EXPECT_TRUE(r.itemTemplate.IsValid() || drawnFrom("templates/held") || drawnFrom("templates/places"));
    }
}

TEST(ItemIcons, TheToolDrawsTheCommittedAtlasAgainByteForByte) {
    const std::filesystem::path tool = std::filesystem::path(DRIFTWOOD_BINARY_DIR) / "make_icons";
    ASSERT_TRUE(std::filesystem::exists(tool));
    const std::filesystem::path out = std::filesystem::temp_directory_path() / "driftwood-icons-test";
    std::filesystem::remove_all(out);
    // Leak detection is off for the child, since a leak report would make its exit status nonzero
    // and fail the run for something other than the drawing.
    for (const char* run : {"first", "second"}) {
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 '" + tool.string() + "' --out '" +
                                    (out / run).string() + "' > /dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char* file : {"icons/atlas.png", "icons/atlas.json"}) {
        SCOPED_TRACE(file);
        const std::string first = Bytes(out / "first" / file);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == Bytes(out / "second" / file)) << "a second run writes other bytes";
        EXPECT_TRUE(first == Bytes(std::filesystem::path(DRIFTWOOD_ASSETS_DIR) / file))
            << "the committed atlas is not what the models draw: rebuild (make_icons)";
    }
    std::filesystem::remove_all(out);
}

}  // namespace
