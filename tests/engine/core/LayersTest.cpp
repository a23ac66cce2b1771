// Layer names: the engine's own, and the game's read from a data file.
#include "engine/core/Layers.h"
#include "engine/resources/Resources.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

namespace {

// Loads layer names from scratch JSON files and looks them up in both directions. The names live
// in state shared by all lookups: a good file replaces the game's names as a whole, while a bad
// one throws ResourceError and leaves the earlier names in place. Both tests therefore depend on
// the order of their loads.
TEST(LayerNames, TheEngineNamesOnlyItsOwnLayersAndAFileNamesTheRest) {
    testing_support::KeepLayerNames keep;
    testing_support::ScratchAssets assets;
    assets.Write("settings/layers.json", R"({"Sea": 4, "Crew": 8})");
    engine::LoadLayerNames("settings/layers.json");
    const struct {
        const char* name;
        // -1 is the answer for a name nobody gave, and for the empty name too, even though unnamed
        // layers report an empty name.
        int layer;
    } named[] = {{"Default", 0}, {"Ignore Raycast", 2}, {"Sea", 4}, {"Crew", 8}, {"Water", -1}, {"", -1}};
    for (const auto& n : named) EXPECT_EQ(engine::LayerFromName(n.name), n.layer) << n.name;
    EXPECT_EQ(engine::LayerName(8), "Crew");
    EXPECT_EQ(engine::LayerName(9), "");
    EXPECT_EQ(engine::MaskFromNames({"Sea", "Crew"}), engine::MaskOf(4) | engine::MaskOf(8));

    // A later file replaces the earlier names.
    assets.Write("settings/other.json", R"({"Crew": 9})");
    engine::LoadLayerNames("settings/other.json");
    EXPECT_EQ(engine::LayerFromName("Sea"), -1);
    EXPECT_EQ(engine::LayerFromName("Crew"), 9);
}

TEST(LayerNames, AFileThatCannotBeUsedIsAnErrorNamingItAndChangesNothing) {
    testing_support::KeepLayerNames keep;
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    assets.Write("settings/good.json", R"({"Sea": 4})");
    engine::LoadLayerNames("settings/good.json");
    const struct {
        const char* text;  // null: no file at all
        const char* mustSay;
    } cases[] = {
        {nullptr, "no such file"},
        {R"({"Sea": 4)", "not valid JSON"},
        {R"(["Sea", 4])", "expected an object"},
        {R"({"Sea": "four"})", "layer 'Sea': expected a whole number"},
        {R"({"Sea": 32})", "layer 'Sea': a layer is a number from 0 to 31"},
        {R"({"Sea": 0})", "layer 'Sea': layer 0 is named 'Default' already"},
        {R"({"Default": 3})", "layer 'Default': the engine names layer 0 so"},
        {R"({"Sea": 4, "Ocean": 4})", "layer 4 is named"},
    };
    for (const auto& c : cases) {
        if (c.text != nullptr) assets.Write("settings/layers.json", c.text);
        try {
            engine::LoadLayerNames("settings/layers.json");
            // Reached only when the load did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "read: " << (c.text != nullptr ? c.text : "(no file)");
        } catch (const engine::ResourceError& e) {
            const std::string what = e.what();
            // rfind from position 0 matches only at the very start, so the message must begin with
            // the file's name.
            EXPECT_EQ(what.rfind("settings/layers.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.mustSay), std::string::npos) << what;
        }
        // Checked after every row, so a file that fails halfway, such as the one with Sea and
        // Ocean, must not leave its names behind.
        EXPECT_EQ(engine::LayerFromName("Sea"), 4) << "the names read before stay";
    }
}

}  // namespace
