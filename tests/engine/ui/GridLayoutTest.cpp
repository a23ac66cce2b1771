// Grid layout: start corner, axis, spacing, padding and the column or row constraint;
// switched off it leaves the children where they are.
#include "UiFixture.h"

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UI.h"

namespace ui_test {
namespace {

// Checks where a grid places its cells by running whole frames and comparing world-space centres
// with hand-worked numbers. SetUp builds a 300 by 200 box with four active cells, and every test
// changes the shared grid or its cells, runs a frame and then measures. The frame has to come
// between change and measurement, because the expected positions and sizes are those of the layout
// it runs.
class GridLayout : public UiFixture {
protected:
    ui::GridLayoutGroup* grid = nullptr;
    std::vector<engine::SceneObject*> cells;

    void SetUp() override {
        UiFixture::SetUp();
        engine::SceneObject* box = Widget("Box", Root(), {250, 200}, {300, 200});  // bottom-left at (100, 100)
        grid = box->AddComponent<ui::GridLayoutGroup>();
        grid->cellSize = {50, 40};
        grid->spacing = {10, 5};
        grid->padding = {4, 6, 8, 2};  // left, right, top, bottom
        for (int i = 0; i < 5; ++i) cells.push_back(Widget("Cell" + std::to_string(i), box, {0, 0}, {10, 10}));
        cells[2]->SetActive(false);  // inactive children take no cell
        // Keeps the list in step with the occupied cells, so index i is the i-th place in the
        // grid; cells[2] is now the object named Cell3.
        cells.erase(cells.begin() + 2);
    }

    glm::vec2 Centre(engine::SceneObject* o) {
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
        const auto c = o->GetComponent<ui::RectTransform>()->GetWorldCorners();
        return glm::vec2(c[0] + c[2]) * 0.5f;
    }
};

TEST_F(GridLayout, PlacesCellsFromTheStartCornerWithSpacingAndConstraint) {
    struct Case {
        const char* what;
        ui::GridCorner corner;
        ui::GridAxis axis;
        ui::GridConstraint constraint;
        std::vector<glm::vec2> centres;
    };
    using C = ui::GridCorner;
    using A = ui::GridAxis;
    using K = ui::GridConstraint;
    // The box spans x 100 to 400 and y 100 to 300. From the upper left the first centre is 100 + 4
    // + 25 = 129 across and 300 - 8 - 20 = 272 up; the next column is 50 + 10 further right, the
    // next row 40 + 5 lower.
    const Case cases[] = {
        {"two columns from the top left", C::UpperLeft, A::Horizontal, K::FixedColumnCount,
         {{129, 272}, {189, 272}, {129, 227}, {189, 227}}},
        {"two columns from the bottom right", C::LowerRight, A::Horizontal, K::FixedColumnCount,
         {{369, 122}, {309, 122}, {369, 167}, {309, 167}}},
        {"two rows, filled down first", C::UpperLeft, A::Vertical, K::FixedRowCount,
         {{129, 272}, {129, 227}, {189, 272}, {189, 227}}},
        {"as many columns as fit", C::UpperLeft, A::Horizontal, K::Flexible,
         {{129, 272}, {189, 272}, {249, 272}, {309, 272}}},
    };
    for (const Case& c : cases) {
        grid->startCorner = c.corner;
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        // Also set for the Flexible case, whose four cells in one row show that the count does not
        // limit it.
        grid->constraintCount = 2;
        engine.Frame(1.0 / 60.0);
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(Centre(cells[i]).x, c.centres[i].x, 1e-3f) << c.what << " cell " << i;
            EXPECT_NEAR(Centre(cells[i]).y, c.centres[i].y, 1e-3f) << c.what << " cell " << i;
            // The cells were created 10 by 10, so a match means the grid resized them.
            EXPECT_EQ(cells[i]->GetComponent<ui::RectTransform>()->Size(), grid->cellSize);
        }
    }
}

TEST_F(GridLayout, FittedItsHeightFollowsTheRowsOfActiveChildren) {
    grid->constraint = ui::GridConstraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->fitHeight = true;
    auto* box = grid->GetSceneObject().GetComponent<ui::RectTransform>();
    engine.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(box->Size().y, 8 + 2 + 4 * 40 + 3 * 5);  // four rows
    cells[3]->SetActive(false);
    engine.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(box->Size().y, 8 + 2 + 3 * 40 + 2 * 5);
    EXPECT_FLOAT_EQ(box->Size().x, 300.0f);
}

TEST_F(GridLayout, SwitchedOffItLeavesChildrenInPlaceUntilSwitchedOnAgain) {
    grid->constraint = ui::GridConstraint::FixedColumnCount;
    engine.Frame(1.0 / 60.0);
    const glm::vec2 second = Centre(cells[1]);

    grid->SetEnabled(false);
    cells[0]->GetTransform().SetPosition({700, 500, 0});  // dragged away
    engine.Frame(1.0 / 60.0);
    EXPECT_EQ(Centre(cells[1]), second);
    EXPECT_NEAR(Centre(cells[0]).x, 700.0f, 1e-3f);

    grid->SetEnabled(true);
    engine.Frame(1.0 / 60.0);
    // The first cell's place is the same for any number of columns.
    EXPECT_NEAR(Centre(cells[0]).x, 129.0f, 1e-3f);
    EXPECT_NEAR(Centre(cells[0]).y, 272.0f, 1e-3f);
}

}  // namespace
}  // namespace ui_test
