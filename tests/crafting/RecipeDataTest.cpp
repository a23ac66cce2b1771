// Recipes: reading the recipe text, the loader, whether a store can make a
// recipe, and the game scene's table, the game's one source of recipes.
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "records/CraftingRecipe.h"
#include "crafting/DataLoader.h"
#include "crafting/RecipeData.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "support/TestComponents.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using records::ItemType;
using records::CraftingIngredient;
using records::CraftingRecipe;
using records::RecipeList;

namespace {

// Builds an expected recipe. The list is fixed at Main because the recipe text used in these tests
// has no field for a category.
CraftingRecipe Recipe(ItemType result, std::vector<CraftingIngredient> ingredients) {
    return {RecipeList::Main, result, std::move(ingredients)};
}

// What a case expects of one entry in the parser's problem list. The message is only searched for
// a word, so its wording may change as long as it still names the offending text.
struct Problem {
    // Counted from 1, with empty lines included: in the malformed case the blank line is 5 and the
    // Knife line after it is 6.
    int line;
    // True when the line gave no recipe, false when the recipe was kept and only a stray last
    // field was dropped.
    bool skipped;
    std::string mentions;  // a word the message must name
};

TEST(RecipeData, ParsesGoodLinesAndSkipsMalformedOnesByLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<CraftingRecipe> recipes;
        std::vector<Problem> problems;
    };
    const Case cases[] = {
        {"pairs", "Campfire\tWood\t3\tStone\t2",
         {Recipe(ItemType::Campfire, {{ItemType::Wood, 3}, {ItemType::Stone, 2}})}, {}},
        {"result only: no ingredients", "Axe", {Recipe(ItemType::Axe, {})}, {}},
        {"a lone last field is ignored, the line kept", "Axe\tWood\t2\tStone",
         {Recipe(ItemType::Axe, {{ItemType::Wood, 2}})}, {{1, false, "Stone"}}},
        {"a final line feed adds nothing", "Stick\tWood\t1\nRope\tFiber\t3\n",
         {Recipe(ItemType::Stick, {{ItemType::Wood, 1}}), Recipe(ItemType::Rope, {{ItemType::Fiber, 3}})}, {}},
        {"carriage returns before the line feeds", "Stick\tWood\t1\r\nRope\tFiber\t3\r\n",
         {Recipe(ItemType::Stick, {{ItemType::Wood, 1}}), Recipe(ItemType::Rope, {{ItemType::Fiber, 3}})}, {}},
        {"a count of 0 is allowed", "Map\tDaybook\t0", {Recipe(ItemType::Map, {{ItemType::Daybook, 0}})}, {}},
        {"malformed lines are skipped, the rest loads",
         "Stick\tWood\t1\n"
         "Wod\tStone\t1\n"        // unknown result
         "Axe\tWood\tx\n"         // count not a number
         "Bow\tStick\t-1\n"       // negative count
         "\n"                     // empty line
         "Knife\tstone\t1\n"      // names are case-sensitive
         "Club\tWood\t3 \n"       // no blanks around a count
         "Rope\tFiber\t3\n",
         {Recipe(ItemType::Stick, {{ItemType::Wood, 1}}), Recipe(ItemType::Rope, {{ItemType::Fiber, 3}})},
         {{2, true, "Wod"}, {3, true, "'x'"}, {4, true, "-1"}, {5, true, "empty"}, {6, true, "stone"},
          {7, true, "'3 '"}}},
        {"an empty text holds no recipes", "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const crafting::RecipeData data = crafting::ParseRecipes(c.text);
        EXPECT_EQ(data.recipes, c.recipes);
        // Must stop the test on a mismatch, since the loop below indexes data.problems by the
        // expected size and would run past the end of a shorter list.
        ASSERT_EQ(data.problems.size(), c.problems.size());
        for (size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_EQ(data.problems[i].line, c.problems[i].line);
            EXPECT_EQ(data.problems[i].skipped, c.problems[i].skipped);
            // The quotes in some expected words matter: '3 ' is found only if the message repeats
            // the count with its trailing blank.
            EXPECT_NE(data.problems[i].what.find(c.problems[i].mentions), std::string::npos) << data.problems[i].what;
        }
    }
}

// The loader reads the file once, a while after start-up, and never shows a half-filled table.
TEST(RecipeData, LoaderLogsSkippedLinesWithTheirNumberAndFillsItsTableAtOnce) {
    testing_support::QuietLog quiet;
    testing_support::ScratchAssets assets;
    assets.Write("Data/CraftData", "Stick\tWood\t1\nAxe\tWod\t2\nRope\tFiber\t3\n");
    engine::Engine e;
    auto* loader = e.CreateObject("Loader")->AddComponent<crafting::DataLoader>();
    // Stops one frame short of the loading frame, so the single frame run below is the one that
    // reads the file.
    testing_support::RunFrames(e, crafting::DataLoader::kLoadFrame - 1);
    EXPECT_TRUE(loader->recipes.empty());
    EXPECT_FALSE(loader->Loaded());

    e.Frame(1.0 / 60.0);
    EXPECT_TRUE(loader->Loaded());
    EXPECT_EQ(loader->recipes, (std::vector<CraftingRecipe>{Recipe(ItemType::Stick, {{ItemType::Wood, 1}}),
                                                           Recipe(ItemType::Rope, {{ItemType::Fiber, 3}})}));
    // One skipped line gives one error. The checks on LastLine also need that error to be the
    // newest entry in the log.
    EXPECT_EQ(quiet.Errors(), 1);
    const std::string& line = engine::Log::LastLine();
    EXPECT_NE(line.find("Data/CraftData, line 2"), std::string::npos) << line;
    EXPECT_NE(line.find("'Wod'"), std::string::npos) << line;

    // A second read would meet the bad line again and raise the error count to 2.
    testing_support::RunFrames(e, 5);  // read once only
    EXPECT_EQ(quiet.Errors(), 1);
    // A missing file comes back as no value, not as an empty table. This call stands after the
    // last error count, so anything it logs does not disturb that check.
    EXPECT_FALSE(crafting::LoadRecipes("Data/NoSuchFile").has_value());
}

// All cases share one store of 2 Wood and 1 Stone, so they hold only if CanMake takes nothing: the
// first case asks for both Wood, and the last still has to find them there.
TEST(RecipeData, CanMakeNeedsEveryIngredientAgainstTheWholeStock) {
    engine::Engine e;
    auto* store = e.CreateObject("Store")->AddComponent<records::Inventory>();
    store->AddItem(ItemType::Wood, 2);
    store->AddItem(ItemType::Stone, 1);
    struct Case {
        const char* name;
        std::vector<CraftingIngredient> ingredients;
        bool canMake;
    };
    const Case cases[] = {
        {"exactly enough", {{ItemType::Wood, 2}, {ItemType::Stone, 1}}, true},
        {"one short", {{ItemType::Wood, 3}, {ItemType::Stone, 1}}, false},
        {"the last one short", {{ItemType::Wood, 2}, {ItemType::Stone, 2}}, false},
        {"a kind missing", {{ItemType::Wood, 1}, {ItemType::Iron, 1}}, false},
        {"a kind needed 0 times need not be held", {{ItemType::Iron, 0}}, true},
        {"no ingredients", {}, true},
        // Each occurrence is held against the whole stock, not against what is left.
        {"a kind twice", {{ItemType::Wood, 2}, {ItemType::Wood, 2}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Recipe(ItemType::Axe, c.ingredients).CanMake(*store), c.canMake) << c.name;
    }
}

// The game's table: every category is used and every kind has a record; the
// scene reads no recipe data file beside it.
TEST(RecipeData, TheGameScenesTableUsesEveryCategoryAndOnlyKindsOfTheCatalogue) {
    // Created before the scene loads, so the count at the end covers messages from loading as well
    // as from the frames run afterwards.
    testing_support::QuietLog quiet;
    engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
    engine::Engine e;
    e.SetBuildList({"game"});
    e.LoadSceneNow("game");
    records::ItemsSetup* setup = records::ItemsSetup::Instance();
    ASSERT_NE(setup, nullptr);
    const std::vector<CraftingRecipe>& table = setup->recipes;
    // With an empty table the loop below would check nothing and pass.
    ASSERT_FALSE(table.empty());

    std::set<RecipeList> categories;
    for (const CraftingRecipe& r : table) {
        SCOPED_TRACE(records::ItemTypeName(r.result));
        categories.insert(r.recList);
        EXPECT_TRUE(setup->itemsDictionary().Contains(r.result));
        // CanMake accepts a recipe without ingredients, so such an entry in the table could be
        // made from nothing.
        EXPECT_FALSE(r.ingredients.empty());
        EXPECT_LE(r.ingredients.size(), 3u);
        for (const CraftingIngredient& i : r.ingredients) {
            EXPECT_TRUE(setup->itemsDictionary().Contains(i.type)) << records::ItemTypeName(i.type);
            // The parser and CanMake both accept a count of 0, but in the game's table it would be
            // an ingredient that costs nothing.
            EXPECT_GT(i.count, 0);
            EXPECT_NE(i.type, r.result);
        }
    }
    // The set drops duplicates, so its size is the number of different categories in use. It
    // equals the number of category names only when none is left without a recipe.
    EXPECT_EQ(categories.size(), records::RecipeListNames().size());
    // Past a loader's reading frame: nothing looks for a data file beside the table.
    testing_support::RunFrames(e, crafting::DataLoader::kLoadFrame + 1);
    EXPECT_EQ(quiet.Errors() + quiet.Warnings(), 0);
}

}  // namespace
