// The recipes window in the authored game scene: the Craft button opens it,
// the category buttons list their recipes, buttons, rows and the Craft button
// follow every change of the player's store, and crafting from the window turns
// ingredients into the result only when they are all there.
#include "core/ItemActions.h"
#include "core/GameController.h"
#include "records/Inventory.h"
#include "records/ItemsSetup.h"
#include "crafting/CraftArea.h"
#include "crafting/CraftButtonSwicth.h"
#include "crafting/IngredientItem.h"
#include "crafting/RecipeDetails.h"
#include "crafting/RecipeItem.h"
#include "crafting/RecipesWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "inventory_ui/LootJournal.h"
#include "services/GameServices.h"
#include "support/GameRig.h"
#include "support/TestComponents.h"
#include "survival/PlayerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using records::ItemType;
using records::RecipeList;

// Loads the authored game scene afresh for each test and keeps pointers to the window, the
// details, the item actions and the player's store. Tests act as a player would, mostly by
// pressing buttons found by name, and then compare what the scene shows with the recipe table and
// the store.
class RecipesWindowScene : public ::testing::Test {
protected:
    // The global settings come before the scene load, and three frames run before the window and
    // the services are looked up. A failed ASSERT here keeps the test body from running, so tests
    // use the pointers without checking them again.
    void SetUp() override {
        // A fixed size keeps the layout repeatable; one test compares the world corners of
        // interface elements.
        engine::Screen::SetSize(1280, 720);
        engine::Prefs::OpenInMemory();
        testing_support::MarkTutorialSeen();  // not a first game: straight into play
        engine::Resources::SetRoot(DRIFTWOOD_ASSETS_DIR);
        engine.SetBuildList({"menu", "game", "gameReloadScene"});
        engine.LoadSceneNow("game");
        testing_support::RunFrames(engine, 3);
        store = records::Inventory::PlayerInventory();
        ASSERT_NE(store, nullptr);
        window = crafting::RecipesWindow::Instance();
        details = crafting::RecipeDetails::Instance();
        actions = services::Get<core::ItemActions>();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(details, nullptr);
        ASSERT_NE(actions, nullptr);
    }

    // The screen size is global and outlives the fixture, so it is cleared to keep later tests in
    // the same process from inheriting it.
    void TearDown() override { engine::Screen::SetSize(0, 0); }

    // Finds only active objects, so pressing a button inside a closed window fails. A frame runs
    // afterwards, and callers see the scene as it stands after that frame. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    void Press(const std::string& name) {
        engine::SceneObject* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->GetComponent<engine::ui::Button>()->Press()) << name;
        testing_support::RunFrames(engine, 1);
    }

    // The expected content of a category: copies of its recipes in table order, which is also the
    // order the window must list them in.
    std::vector<records::CraftingRecipe> TableOf(RecipeList list) const {
        std::vector<records::CraftingRecipe> out;
        for (const auto& r : records::ItemsSetup::Instance()->recipes) {
            if (r.recList == list) out.push_back(r);
        }
        return out;
    }

    // Takes an index from 0, while the objects are numbered from 1: Row(0) is "Ingredient1". Gives
    // null when there is no such row, and the tests use the result unchecked, so renaming a row in
    // the scene breaks them.
    crafting::IngredientItem* Row(int index) const {
        // Hidden rows too: the engine's find by name sees only active objects.
        engine::Transform* t = details->GetTransform().Find("Ingredient" + std::to_string(index + 1));
        return t != nullptr ? t->GetSceneObject().GetComponent<crafting::IngredientItem>() : nullptr;
    }

    // Refers to the image's own sprite, so call it again after a change instead of keeping a copy.
    static const engine::Sprite& SpriteOf(crafting::RecipeItem& item) {
        return item.GetSceneObject().GetComponent<engine::ui::Image>()->sprite;
    }

    // Declared before the engine, so it exists before the scene loads and is destroyed after the
    // engine. The tests' final check for no errors therefore covers loading too.
    testing_support::QuietLog log;
    engine::Engine engine;
    // This pointer and the three below belong to the running game, not to the fixture; SetUp fills
    // them once the scene is up.
    records::Inventory* store = nullptr;
    crafting::RecipesWindow* window = nullptr;
    crafting::RecipeDetails* details = nullptr;
    core::ItemActions* actions = nullptr;
};

TEST_F(RecipesWindowScene, TheCategoryButtonsListTheirRecipesInTableOrder) {
    Press("BtnCraft");
    // Kept for the whole test, because a search by name no longer finds the panel once it is
    // closed.
    engine::SceneObject* panel = engine.Find("Recipes");
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 0.0f) << "the game pauses while the window is open";
    ASSERT_EQ(window->recipeItems.size(), TableOf(RecipeList::Main).size()) << "opens on the player's category";

    // Main comes last because the window opens on it. Every press in the loop then changes the
    // category, including the return to Main.
    const std::vector<std::pair<const char*, RecipeList>> categories = {
        {"Weapons", RecipeList::Weapons}, {"Foods", RecipeList::Foods}, {"Chemistry", RecipeList::Chemistry},
        {"Buildings", RecipeList::Buildings}, {"Main", RecipeList::Main}};
    for (const auto& [name, list] : categories) {
        SCOPED_TRACE(name);
        Press(std::string("Btn") + name);
        const auto table = TableOf(list);
        ASSERT_FALSE(table.empty());
        // Has to hold before the loop below indexes the window's items by the size of the table.
        ASSERT_EQ(window->recipeItems.size(), table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            crafting::RecipeItem* item = window->recipeItems[i].Get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->craftingRecipe, table[i]);
            const std::string label = records::ItemsSetup::Instance()->GetName(table[i].result);
            EXPECT_EQ(item->GetText()->text, label);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test: the object's name may carry more text after the label.
            EXPECT_EQ(item->GetSceneObject().name.rfind(label, 0), 0u) << "named after its label";
        }
        EXPECT_EQ(details->recipe, table.front()) << "the first recipe is shown";
        // Only this category's buttons stay in the grid: the earlier ones are gone.
        EXPECT_EQ(engine.Find("RecipeGrid")->GetComponentsInChildren<crafting::RecipeItem>().size(), table.size());
        const auto& tab = engine.Find(std::string("Btn") + name)->GetComponent<engine::ui::Image>()->sprite;
        // Compares with a tab that was not pressed: Main as a rule, Foods when Main itself is the
        // pressed one.
        const auto& other = engine.Find(std::string("Btn") + (list == RecipeList::Main ? "Foods" : "Main"))
                                ->GetComponent<engine::ui::Image>()->sprite;
        EXPECT_NE(tab, other) << "the pressed tab stands out";
    }

    // A text that names no category empties the grid and keeps the details.
    const records::CraftingRecipe shown = details->recipe;
    // Called on the window directly, as "Tools" is none of the five categories pressed above. A
    // frame runs before the count, as it does after a press.
    window->changeReclist("Tools");
    testing_support::RunFrames(engine, 1);
    // Both sides are checked: the window's own list and the buttons that are children of the grid.
    // Clearing only one would leave dead entries or stray buttons.
    EXPECT_TRUE(window->recipeItems.empty());
    EXPECT_TRUE(engine.Find("RecipeGrid")->GetComponentsInChildren<crafting::RecipeItem>().empty());
    EXPECT_EQ(details->recipe, shown);

    Press("BtnCloseRecipes");
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);

    // The "Craft" input button opens and closes it too.
    for (bool shown : {true, false}) {
        // The second tap arrives while the time scale is 0, so the input must still be handled
        // when the game is paused, or the window could not be closed this way.
        engine::Input::Get().QueueButtonTap("Craft");
        testing_support::RunFrames(engine, 2);
        EXPECT_EQ(panel->ActiveSelf(), shown);
        EXPECT_EQ(engine::Time::Scale(), shown ? 0.0f : 1.0f);
    }
    EXPECT_EQ(log.Errors(), 0);
}

// Follows one ingredient through shortage, plenty, a craft and a removal. For a recipe needing 3,
// the store holds 2, then 5, then 2 after the craft, 5 after the next pick-up and 2 after three
// are consumed. The sums assume the player starts with none of that kind.
TEST_F(RecipesWindowScene, CraftingFollowsTheStoreAndShowsTheCounts) {
    Press("BtnCraft");
    // The first listed recipe whose first ingredient is needed more than once.
    int index = -1;
    for (std::size_t i = 0; i < window->recipeItems.size(); ++i) {
        const auto& r = window->recipeItems[i]->craftingRecipe;
        // A single ingredient makes the outcome depend on one count and leaves the second row
        // spare. Needing at least 2 means that being one short still leaves something to pick up.
        if (r.ingredients.size() == 1 && r.ingredients[0].count >= 2) index = static_cast<int>(i);
        if (index >= 0) break;
    }
    // Stops the test before -1 could be used as an index.
    ASSERT_GE(index, 0) << "the Main table has a recipe of one ingredient needed twice or more";
    // A reference to the listed button, used until the end of the test. It relies on store changes
    // updating the buttons in place; a refresh that rebuilt the list would leave it pointing at a
    // removed object.
    crafting::RecipeItem& item = *window->recipeItems[index].Get();
    // A copy, so the expected values stay the same whatever the window does later.
    const records::CraftingRecipe recipe = item.craftingRecipe;
    const ItemType kind = recipe.ingredients[0].type;
    const int needed = recipe.ingredients[0].count;
    const std::string name = records::ItemsSetup::Instance()->GetName(kind);
    // Pressed through the item itself, with no frame run afterwards: the details must show the
    // recipe as soon as the press returns.
    item.GetButton()->Press();
    ASSERT_EQ(details->recipe, recipe);
    EXPECT_EQ(details->Recname->text, records::ItemsSetup::Instance()->GetName(recipe.result));
    EXPECT_TRUE(Row(0)->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Row(1)->GetSceneObject().ActiveSelf()) << "spare rows are hidden";
    // These helpers read the scene on each call, so the same check can be repeated after every
    // change of the store.
    auto label = [&] { return Row(0)->GetSceneObject().GetComponentInChildren<engine::ui::Text>()->text; };
    auto background = [&] { return Row(0)->GetSceneObject().GetComponent<engine::ui::Image>()->color; };
    auto craftColor = [&] { return engine.Find("BtnCraftItem")->GetComponent<engine::ui::Image>()->color; };
    auto journal = [&] { return services::Get<inventory_ui::LootJournal>()->ShownText(); };
    const std::string resultName = records::ItemsSetup::Instance()->GetName(recipe.result);
    // Names the shortage, not the amount needed: it is used when the store holds one fewer than
    // required, hence "missing 1".
    const std::string refusal = "Cannot craft " + resultName + ": missing 1 " + name;

    // One short: red, unmakeable, and Craft gives nothing but says why.
    actions->LootTheItem(kind, needed - 1);
    // No frame runs between the pick-up and these checks, so the row, the recipe's button and the
    // Craft button must be updated within the call that changes the store.
    EXPECT_EQ(label(), name + " " + std::to_string(needed - 1) + "/" + std::to_string(needed));
    EXPECT_EQ(background(), Row(0)->redColor);
    EXPECT_EQ(SpriteOf(item), window->inActiveSprite);
    EXPECT_EQ(craftColor(), details->cannotCraftColor);
    // Press requires the button to accept the press, so the Craft button has to stay usable when
    // the recipe cannot be made. Otherwise the player would get no explanation.
    Press("BtnCraftItem");
    EXPECT_EQ(store->GetItemsCount(kind), needed - 1);
    EXPECT_EQ(store->GetItemsCount(recipe.result), 0);
    EXPECT_NE(journal().find(refusal), std::string::npos) << journal();

    // Three more: green and makeable; a craft takes `needed` and gives one result.
    actions->LootTheItem(kind, 3);
    // One short plus three is needed + 2: a recipe needing 3 now shows 5/3.
    EXPECT_EQ(label(), name + " " + std::to_string(needed + 2) + "/" + std::to_string(needed));
    EXPECT_EQ(background(), Row(0)->greenColor);
    EXPECT_EQ(SpriteOf(item), window->ActiveSprite);
    EXPECT_EQ(craftColor(), details->canCraftColor);
    Press("BtnCraftItem");
    // The craft takes exactly the amount needed, so 2 are left whatever the recipe's count is.
    EXPECT_EQ(store->GetItemsCount(kind), 2);
    EXPECT_EQ(store->GetItemsCount(recipe.result), 1);
    EXPECT_EQ(label(), name + " 2/" + std::to_string(needed)) << "recounted after the craft";
    // With 2 left, a second craft is possible only if the recipe needs exactly 2. Writing the
    // expectation as a comparison keeps the test valid for whichever recipe the search above
    // picked.
    EXPECT_EQ(Row(0)->isEnough, 2 >= needed);
    EXPECT_EQ(SpriteOf(item) == window->ActiveSprite, 2 >= needed);
    // The new item is reported in the loot journal as made, not picked up.
    const std::string made = journal().substr(journal().find("You made "));
    // Looks at the text from "You made " to the end of that line and checks only that it ends with
    // the result's name, leaving open what stands between them.
    EXPECT_EQ(made.substr(0, made.find('\n')).ends_with(" " + resultName), true) << journal();
    EXPECT_EQ(journal().find("picked up a " + resultName), std::string::npos) << journal();

    // A removal recounts as a gain does (eating, a stack put in a box): enough again, then
    // three taken away, and the button, the row and the Craft button all say it cannot be made.
    actions->LootTheItem(kind, needed);
    // The button must be back to makeable first, or finding it inactive after the removal would
    // prove nothing.
    ASSERT_EQ(SpriteOf(item), window->ActiveSprite);
    // Each call removes one item, bringing needed + 2 down to needed - 1, one short again.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(actions->ConsumeItem(kind));
    EXPECT_EQ(SpriteOf(item), window->inActiveSprite);
    EXPECT_EQ(label(), name + " " + std::to_string(needed - 1) + "/" + std::to_string(needed));
    EXPECT_FALSE(Row(0)->isEnough);
    EXPECT_EQ(background(), Row(0)->redColor);
    EXPECT_EQ(craftColor(), details->cannotCraftColor);
    Press("BtnCraftItem");
    // The 1 is the item from the earlier successful craft; the refused attempt adds none.
    EXPECT_EQ(store->GetItemsCount(recipe.result), 1) << "nothing for free";
    EXPECT_EQ(store->GetItemsCount(kind), needed - 1);
    EXPECT_NE(journal().find(refusal), std::string::npos) << journal();
    // Where it was asked for: the journal lies inside the details, above the Craft button.
    const auto inside = engine.Find("Details")->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const auto lines = engine.Find("Journal")->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    const auto button = engine.Find("BtnCraftItem")->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    // Corner 0 is the lower left and corner 2 the upper right, with y growing upwards. The
    // journal's lower edge must therefore lie above the top edge of the Craft button.
    EXPECT_GE(lines[0].x, inside[0].x);
    EXPECT_LE(lines[2].x, inside[2].x);
    EXPECT_GT(lines[0].y, button[2].y);
    EXPECT_LE(lines[2].y, inside[2].y);

    // An ingredient needed 0 times is always enough.
    Row(0)->Set(records::CraftingIngredient{ItemType::Stone, 0});
    EXPECT_TRUE(Row(0)->isEnough);
    // Only the end of the label is compared, so the test does not depend on how many Stone the
    // player holds.
    EXPECT_EQ(label().substr(label().size() - 2), "/0");
    EXPECT_EQ(background(), Row(0)->greenColor);
    EXPECT_EQ(log.Errors(), 0);
}

// Adds a recipe without ingredients to the live table before the window is opened, then makes it
// twice with nothing gathered for it.
TEST_F(RecipesWindowScene, ARecipeWithoutIngredientsIsAlwaysMadeAndGivesOneEachTime) {
    records::CraftingRecipe free;
    free.recList = RecipeList::Foods;
    free.result = ItemType::Stone;
    // Inserted at the front because a category lists its recipes in table order and shows the
    // first one in the details. The Craft button then makes this recipe without its own button
    // being pressed.
    records::ItemsSetup::Instance()->recipes.insert(records::ItemsSetup::Instance()->recipes.begin(), free);
    Press("BtnCraft");
    Press("BtnFoods");
    ASSERT_FALSE(window->recipeItems.empty());
    EXPECT_EQ(window->recipeItems[0]->craftingRecipe, free);
    EXPECT_EQ(SpriteOf(*window->recipeItems[0].Get()), window->ActiveSprite);
    // Two presses must give two Stone in all, one for each craft.
    for (int i = 0; i < 2; ++i) Press("BtnCraftItem");
    EXPECT_EQ(store->GetItemsCount(ItemType::Stone), 2);
    // With no ingredients, none of the four rows may stay visible, not even one left from a recipe
    // shown earlier.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Row(i)->GetSceneObject().ActiveSelf());
    EXPECT_EQ(log.Errors(), 0);
}

// Calls the trigger methods by hand with a chosen collider, so nothing has to be moved and the
// bench needs no collider. What is tested is how the area reacts to whoever enters or leaves.
TEST_F(RecipesWindowScene, ACraftingAreaOpensTheWindowOnItsCategoryUntilThePlayerLeaves) {
    engine::SceneObject* player = services::Get<services::PlayerBody>();
    ASSERT_NE(player, nullptr);
    engine::Collider* body = player->GetComponent<engine::Collider>();
    ASSERT_NE(body, nullptr);
    engine::SceneObject* bench = engine.CreateObject("Workbench");
    auto* area = bench->AddComponent<crafting::CraftArea>();
    area->recList = RecipeList::Weapons;
    engine::SceneObject* stranger = engine.CreateObject("Stranger");
    // A real collider on an object that is not the player, so the area must tell them apart by the
    // owner and not by the mere presence of a collider.
    auto* strangerBody = stranger->AddComponent<engine::SphereCollider>();

    area->OnTriggerEnter(*strangerBody);
    // The search sees only active objects, so finding nothing means that the window is still
    // closed.
    EXPECT_FALSE(engine.Find("Recipes")) << "only the player opens it";

    area->OnTriggerEnter(*body);
    testing_support::RunFrames(engine, 1);
    ASSERT_NE(engine.Find("Recipes"), nullptr);
    EXPECT_FALSE(services::Get<core::GameController>()->inventorypanel->ActiveSelf()) << "no backpack over it";
    // Compared with the switch's own image for the active tab, so changing the artwork in the
    // scene does not break the test.
    EXPECT_EQ(engine.Find("BtnWeapons")->GetComponent<engine::ui::Image>()->sprite,
              engine.Find("Categories")->GetComponent<crafting::CraftButtonSwicth>()->ActiveImage)
        << "its category's tab is the one lit";
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    // The area passes its category on through the player's data, the same value that decides which
    // category the window opens on.
    EXPECT_EQ(survival::PlayerData::Instance()->recList, RecipeList::Weapons);
    ASSERT_EQ(window->recipeItems.size(), TableOf(RecipeList::Weapons).size());
    for (const auto& item : window->recipeItems) EXPECT_EQ(item->craftingRecipe.recList, RecipeList::Weapons);

    area->OnTriggerLeave(*body);
    // Leaving puts the player's category back to Main, so the next opening does not start on the
    // bench's category. The window already open is not closed by it.
    EXPECT_EQ(survival::PlayerData::Instance()->recList, RecipeList::Main);
    EXPECT_NE(engine.Find("Recipes"), nullptr) << "the window stays open";
    EXPECT_EQ(log.Errors(), 0);
}

}  // namespace
