// Children laid out in grid cells.

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Checks where a grid layout puts its children, how large it makes them and how many columns and
// rows it reports. Each case builds its own container under the Menu scene's canvas, fills it with
// cells, runs one frame and compares the children's local positions with centres written down by
// hand. The containers stay in the scene, each with its own grid, so the cases do not share layout
// state.
class GridLayoutTest : public UiTest {
protected:
    GridLayoutTest() { load("Menu"); }
};

TEST_F(GridLayoutTest, CellsFillRowsOrColumnsFromTheUpperLeft) {
    struct Case {
        const char* name;
        GridAxis axis;
        GridConstraint constraint;
        // How many columns or rows the constraint fixes. The flexible case gives 0 and still
        // expects three columns, worked out from the width.
        int count;
        int children;
        // Neighbouring centres are a cell plus its spacing apart: 100 + 10 = 110 across and 50 +
        // 20 = 70 down, starting at half a cell, (50, 25).
        std::vector<Vec2> centres;  // from the container's upper-left corner, y down
        // Part-filled lines count: five children in two columns make three rows. In the flexible
        // case three cells take 3 × 100 + 2 × 10 = 320 of the 340 units, and a fourth would need
        // 430.
        int columns, rows;
    };
    // Cells 100×50 with spacing 10×20 in a 340×200 container.
    const Case cases[] = {
        {"two columns, rows first",
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         2,
         5,
         {{50, 25}, {160, 25}, {50, 95}, {160, 95}, {50, 165}},
         2,
         3},
        {"one row, columns first",
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         1,
         3,
         {{50, 25}, {160, 25}, {270, 25}},
         3,
         1},
        {"two rows, columns first",
         GridAxis::Vertical,
         GridConstraint::FixedRowCount,
         2,
         3,
         {{50, 25}, {50, 95}, {160, 25}},
         2,
         2},
        {"flexible: three fit across",
         GridAxis::Horizontal,
         GridConstraint::Flexible,
         0,
         4,
         {{50, 25}, {160, 25}, {270, 25}, {50, 95}},
         3,
         2},
    };
    for (const Case& c : cases) {
        SceneObject& box = world().createObject(c.name, &at("Canvas"));
        UiRect* boxRect = box.add<UiRect>();
        boxRect->setSizeBeyondAnchors({340, 200});
        GridLayoutGroup* grid = box.add<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        grid->startAxis = c.axis;
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        std::vector<UiRect*> kids;
        for (int i = 0; i < c.children; ++i)
            kids.push_back(world().createObject("Cell", &box).add<UiRect>());
        // An inactive child takes no cell.
        world().createObject("Hidden", &box).setActive(false);
        // It gets a rectangle like the other cells, so being inactive is all that sets it apart.
        box.findChild("Hidden")->add<UiRect>();
        backend.stepFrames(1);

        for (size_t i = 0; i < kids.size(); ++i) {
            const Vec3 p = kids[i]->object().localPosition();
            // Local positions run from the container's centre with y up, while the table runs from
            // the upper-left corner with y down. The centre (160, 95) becomes (-170 + 160, 100 -
            // 95) = (-10, 5).
            EXPECT_NEAR(p.x, -170 + c.centres[i].x, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(p.y, 100 - c.centres[i].y, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(kids[i]->size().x, 100, 1e-3f);
        }
        EXPECT_EQ(grid->columns(), c.columns) << c.name;
        EXPECT_EQ(grid->rows(), c.rows) << c.name;
    }
}

}  // namespace
}  // namespace tn::test
