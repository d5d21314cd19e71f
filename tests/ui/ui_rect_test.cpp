// Rectangles placed in their parent: anchors, pivot, anchor offset, size beyond the anchors and
// corner offsets.

#include <functional>
#include <utility>
#include <vector>

#include "engine/ui/grid_layout_group.h"
#include "engine/ui/ui_rect.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Compares the two components apart, each within 0.001, so rounding in the layout's float
// arithmetic does not fail a test; what names the case in the failure message.
void expectVec(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

// Each test gets the Menu scene loaded afresh and hangs its own elements under that scene's
// canvas, so the expected numbers follow from a 1280×720 parent.
class UiRectTest : public UiTest {
protected:
    UiRectTest() {
        load("Menu");
        canvas = &at("Canvas");  // 1280×720, origin at its centre
    }
    UiRect& element(SceneObject* parent = nullptr) {
        // With no parent given the element goes under the canvas, so its anchors have a rectangle
        // to refer to.
        SceneObject& o = world().createObject("Element", parent ? parent : canvas);
        return *o.add<UiRect>();
    }
    SceneObject* canvas = nullptr;
};

// Anchors are fractions of the parent's size counted from its lower-left corner, which lies at
// (-640, -360) from the canvas's centre. The size is the span between the anchors plus the size
// beyond them, and the anchor offset moves the pivot away from the anchor point.
TEST_F(UiRectTest, AnchorsAndPivotPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchorOffset, sizeBeyondAnchors;
        // The place of the pivot measured from the parent's centre, then the rectangle's corners
        // measured from the pivot.
        Vec2 local, rectMin, rectMax;
    };
    // Lower-left: -640 + 5 = -635 and -360 + 5 = -355. Stretched: the anchors span 1280 and the
    // size beyond them is -40, so the width is 1240, or 620 to each side of the pivot; with the
    // pivot at the top edge the 60 of height runs from -60 to 0. Lower-right: 640 - 10 = 630 and
    // -360 + 10 = -350.
    const Case cases[] = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {10, 20},
         {100, 50},
         {10, 20},
         {-50, -25},
         {50, 25}},
        {"lower-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 50},
         {-635, -355},
         {0, 0},
         {100, 50}},
        {"stretched across, hung from its top",
         {0, .5f},
         {1, .5f},
         {.5f, 1},
         {0, 0},
         {-40, 60},
         {0, 0},
         {-620, -60},
         {620, 0}},
        {"lower-right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {200, 100},
         {630, -350},
         {-200, 0},
         {0, 100}},
    };
    for (const Case& c : cases) {
        UiRect& rt = element();
        rt.setAnchorMin(c.anchorMin);
        rt.setAnchorMax(c.anchorMax);
        rt.setPivot(c.pivot);
        rt.setAnchorOffset(c.anchorOffset);
        rt.setSizeBeyondAnchors(c.sizeBeyondAnchors);
        // No layout() and no frame comes between the setters and these reads, so the values just
        // written must already show in them.
        const Rect r = rt.rect();
        expectVec(rt.object().localPosition().xy(), c.local, c.name);
        expectVec(r.min, c.rectMin, c.name);
        expectVec(r.max, c.rectMax, c.name);
    }
}

TEST_F(UiRectTest, EdgeOffsetsAreDistancesFromTheAnchors) {
    UiRect& rt = element();
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setPivot({0, 1});  // the offsets do not depend on the pivot
    // Each offset runs from an anchor to the rectangle's corner on the same side, with y up, so a
    // negative maximum offset lies inside the parent. The size becomes 1280 - 10 - 30 = 1240 by
    // 720 - 20 - 40 = 660.
    rt.setMinCornerOffset({10, 20});
    rt.setMaxCornerOffset({-30, -40});
    // Read after both writes: setting the maximum corner must leave the minimum corner where it
    // was, although both change the size and the pivot's place.
    expectVec(rt.minCornerOffset(), {10, 20}, "minCornerOffset reads back");
    expectVec(rt.maxCornerOffset(), {-30, -40}, "maxCornerOffset reads back");
    expectVec(rt.size(), {1240, 660}, "size");
    // The upper-left corner (the pivot) is 10 in from the left and 40 down from the top.
    expectVec(rt.object().localPosition().xy(), {-630, 320}, "pivot");

    rt.setMinCornerOffset({0, 0});
    rt.setMaxCornerOffset({0, 0});
    expectVec(rt.size(), {1280, 720}, "zero offsets fill the parent");
    expectVec(rt.object().localPosition().xy(), {-640, 360}, "filled");
}

TEST_F(UiRectTest, OffsetsFromDataFillTheParent) {
    UiRect* bg = at("Canvas/Background").get<UiRect>();
    // Full size with nothing beyond the anchors means that the anchors themselves span the canvas.
    expectVec(bg->size(), {1280, 720}, "background");
    expectVec(bg->sizeBeyondAnchors(), {0, 0}, "no size beyond the anchors");
    UiRect* label = at("Canvas/Play/Label").get<UiRect>();
    expectVec(label->size(), {180, 70}, "label inside the 200×80 button");
}

TEST_F(UiRectTest, MovesThroughTheTransformAreKeptUnlessTheAnchorOffsetChanged) {
    UiRect& rt = element();
    rt.setAnchorOffset({10, 10});
    // Settles the element at its offset first, so that the next layout has a known place to
    // compare the moved transform with.
    rt.layout();
    // The anchors are at the canvas's centre, so the local x and y become the anchor offset
    // unchanged. Depth has no part in the rectangle and must come through the layout as it was
    // set.
    rt.object().setLocalPosition({50, -20, 3});
    rt.layout();
    expectVec(rt.anchorOffset(), {50, -20}, "an animation or game code moved it");
    EXPECT_FLOAT_EQ(rt.object().localPosition().z, 3.f);

    // Here both the transform and the offset are written before one layout. If the transform won,
    // the offset would read (0, 0) and the 7 and 8 would be lost.
    rt.object().setLocalPosition({0, 0, 0});
    rt.setAnchorOffset({7, 8});
    rt.layout();
    expectVec(rt.object().localPosition().xy(), {7, 8}, "the anchor offset wins");

    // A child held to its parent's right edge follows when the parent grows.
    UiRect& child = element(&rt.object());
    child.setAnchorMin({1, .5f});
    child.setAnchorMax({1, .5f});
    child.setPivot({1, .5f});
    child.setSizeBeyondAnchors({10, 10});
    // The parent is 100 wide around a central pivot, so its right edge is at 50; at 300 wide it is
    // at 150.
    child.layout();
    EXPECT_NEAR(child.object().localPosition().x, 50, 1e-4f);
    // Just the parent is written. The child's step from 50 to 150 comes from the layout itself and
    // must not be mistaken for a move by game code, so its offset stays 0.
    rt.setSizeBeyondAnchors({300, 100});
    child.layout();
    EXPECT_NEAR(child.object().localPosition().x, 150, 1e-4f);
    EXPECT_NEAR(child.anchorOffset().x, 0, 1e-4f);
}

TEST_F(UiRectTest, ANewParentKeepsTheElementWhereItWasOnTheScreen) {
    // A tool leaves its bay (anchored to the bar's right end) for a plain holder, then returns.
    UiRect& bar = element();
    bar.setSizeBeyondAnchors({400, 100});
    UiRect& bay = element(&bar.object());
    bay.setAnchorMin({1, .5f});
    bay.setAnchorMax({1, .5f});
    bay.setAnchorOffset({-50, 0});
    UiRect& tool = element(&bay.object());
    tool.setAnchorMin({1, 1});
    tool.setAnchorMax({1, 1});  // the bay's upper-right corner
    tool.setSizeBeyondAnchors({40, 40});
    tool.layout();
    // The x adds up from the screen's middle at 640: the bar's right edge is 200 further, the bay
    // sits 50 back from it, which makes 150, and the bay's own right edge is 50 beyond its middle.
    const Vec3 before = tool.object().position();
    EXPECT_NEAR(before.x, 640 + 150 + 50, 1e-3f) << "the overlay's world space is the screen";

    SceneObject& holder = world().createObject("Holder", canvas);
    holder.setLocalPosition({-300, 100, 0});
    // The flag asks to keep the world position. The anchors now refer to another parent, so the
    // layout has to find a new offset instead of applying the old one.
    tool.object().setParent(&holder, true);
    tool.layout();
    expectVec(tool.object().position().xy(), before.xy(), "in the holder");
    tool.object().setPosition({0, 0, 0});  // dragged
    tool.layout();
    expectVec(tool.object().position().xy(), {0, 0}, "dragged");

    tool.object().setParent(&bay.object(), true);
    tool.layout();
    expectVec(tool.object().position().xy(), {0, 0}, "back in the bay, where it was let go");
    // The anchors were not touched by either change of parent, so clearing the offset is enough to
    // bring the tool back to the bay's corner.
    tool.setAnchorOffset({0, 0});
    tool.layout();
    expectVec(tool.object().position().xy(), before.xy(), "home");
}

// The layout pass lays out only the elements whose inputs were written: after every kind of
// write, with nothing but frames stepped, each element must be where a layout of every element
// puts it (a change of the scene's shape makes the next pass lay out all of them).
TEST_F(UiRectTest, ThePassAloneFollowsEveryWriteAsALayoutOfEveryElementWould) {
    // A chain four deep that mixes an edge anchor, a stretched element and a corner anchor, so a
    // write at the top has to travel through each kind; the grid beside it places its cells by its
    // own rule.
    UiRect& bar = element();
    bar.setSizeBeyondAnchors({400, 100});
    UiRect& bay = element(&bar.object());
    bay.setAnchorMin({1, .5f});
    bay.setAnchorMax({1, .5f});
    UiRect& tool = element(&bay.object());
    tool.setAnchorMin({0, 0});
    tool.setAnchorMax({1, 1});
    UiRect& deep = element(&tool.object());
    deep.setAnchorMin({1, 1});
    deep.setAnchorMax({1, 1});
    UiRect& grid = element();
    grid.object().add<GridLayoutGroup>()->cellSize = {30, 20};
    std::vector<UiRect*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(&element(&grid.object()));
    const std::vector<UiRect*> all{&bar,     &bay,     &tool,    &deep,   &grid,
                                   cells[0], cells[1], cells[2], cells[3]};
    // Takes six numbers from each of the nine elements and calls no layout(), so it records what
    // the stepped frames left behind.
    const auto state = [&] {
        std::vector<float> s;
        for (const UiRect* r : all) {
            const Rect rect = r->currentRect();
            const Vec3 p = r->object().localPosition();
            s.insert(s.end(), {p.x, p.y, rect.min.x, rect.min.y, rect.max.x, rect.max.y});
        }
        return s;
    };
    // Creating the elements changed the scene's shape. This frame uses up the full layout that
    // follows from it, which would otherwise hide a miss after the first write.
    backend.stepFrames(1);

    // The writes build on one another, so their order matters: the repeated value is the size set
    // by the first entry, and the cell switched off stays off when the cell size changes.
    const std::vector<std::pair<const char*, std::function<void()>>> writes{
        {"size of the top element",
         [&] {
             bar.setSizeBeyondAnchors({600, 80});
         }},
        {"anchors of a middle one",
         [&] {
             bay.setAnchorMin({.5f, 0});
         }},
        {"pivot",
         [&] {
             tool.setPivot({0, 1});
         }},
        {"anchor offset",
         [&] {
             deep.setAnchorOffset({-5, 7});
         }},
        {"corner offsets",
         [&] {
             tool.setMinCornerOffset({3, 4});
         }},
        {"a move through the transform",
         [&] {
             bay.object().setLocalPosition({40, 30, 0});
         }},
        {"a move through the world position",
         [&] {
             deep.object().setPosition({700, 400, 0});
         }},
        {"the same value again",
         [&] {
             bar.setSizeBeyondAnchors({600, 80});
         }},
        {"a grid's cell switched off", [&] { cells[1]->object().setActive(false); }},
        {"a grid's cell size",
         [&] {
             grid.object().get<GridLayoutGroup>()->cellSize = {50, 10};
         }},
        {"a switched-off element's size",
         [&] {
             bar.object().setActive(false);
             // Written while the bar and the chain under it are inactive; the pass must treat them
             // just as a full layout does.
             bar.setSizeBeyondAnchors({200, 200});
         }},
    };
    for (const auto& [what, write] : writes) {
        write();
        backend.stepFrames(1);
        // Has to be copied before the new object is made, since the frame after that lays out
        // everything. The comparison is exact, without a tolerance: both ways must reach the same
        // floats.
        const std::vector<float> passed = state();
        world().createObject("Reshape");  // the next pass lays out every element
        backend.stepFrames(1);
        EXPECT_EQ(passed, state()) << what;
    }
}

}  // namespace
}  // namespace tn::test
