// Rectangles placed in their parent: anchors, pivot, anchored position, size and edge offsets.

#include "engine/ui/rect_transform.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Pins down how a RectTransform turns its anchors, pivot, anchored position and size delta into a
// local position and a rectangle. The fixture loads the Menu scene, and element() hangs fresh
// rectangles under its canvas or under one another. Tests write the public fields directly, then
// call rect(), size() or layout() before they read the object's transform. The later tests also
// move or reparent the object itself and check which side gives way at the next layout.
void expectVec(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

class RectTransformTest : public UiTest {
protected:
    RectTransformTest() {
        load("Menu");
        canvas = &at("Canvas");  // 1280×720, origin at its centre
    }
    // Without a parent the element goes straight under the canvas. The object is created in the
    // world, so the reference is only borrowed by the test.
    RectTransform& element(SceneObject* parent = nullptr) {
        SceneObject& o = world().createObject("Element", parent ? parent : canvas);
        return *o.add<RectTransform>();
    }
    SceneObject* canvas = nullptr;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // local is the pivot's place measured from the parent's centre; rectMin and rectMax are
        // the corners measured from the pivot.
        Vec2 local, rectMin, rectMax;
    };
    // In the stretched row the anchors span 1280, and a size delta of -40 leaves 1240, so x runs
    // from -620 to 620. The pivot is at the top, so the height of 60 lies wholly below it, from
    // -60 to 0. In the lower-right row the corner (640, -360) moved by (-10, 10) gives the local
    // position (630, -350).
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
        RectTransform& rt = element();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.anchoredPosition;
        rt.sizeDelta = c.sizeDelta;
        // No layout() comes before this, so asking for the rectangle must be enough to have the
        // local position in place for the check below.
        const Rect r = rt.rect();
        expectVec(rt.object().localPosition().xy(), c.local, c.name);
        expectVec(r.min, c.rectMin, c.name);
        expectVec(r.max, c.rectMax, c.name);
    }
}

TEST_F(RectTransformTest, EdgeOffsetsAreDistancesFromTheAnchors) {
    RectTransform& rt = element();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0, 1};  // the offsets do not depend on the pivot
    // The lower-left corner lands 10 and 20 inside the canvas corner, at (-630, -340). The
    // upper-right one lands at (610, 320), which leaves 1240 by 660 between them.
    rt.setOffsetMin({10, 20});
    rt.setOffsetMax({-30, -40});
    expectVec(rt.offsetMin(), {10, 20}, "offsetMin reads back");
    expectVec(rt.offsetMax(), {-30, -40}, "offsetMax reads back");
    expectVec(rt.size(), {1240, 660}, "size");
    // The upper-left corner (the pivot) is 10 in from the left and 40 down from the top.
    expectVec(rt.object().localPosition().xy(), {-630, 320}, "pivot");

    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
    expectVec(rt.size(), {1280, 720}, "zero offsets fill the parent");
    expectVec(rt.object().localPosition().xy(), {-640, 360}, "filled");
}

TEST_F(RectTransformTest, OffsetsFromDataFillTheParent) {
    RectTransform* bg = at("Canvas/Background").get<RectTransform>();
    expectVec(bg->size(), {1280, 720}, "background");
    expectVec(bg->sizeDelta, {0, 0}, "no size beyond the anchors");
    RectTransform* label = at("Canvas/Play/Label").get<RectTransform>();
    // The label is smaller than its button by 20 across and 10 down, which comes from the scene's
    // data rather than from code.
    expectVec(label->size(), {180, 70}, "label inside the 200×80 button");
}

TEST_F(RectTransformTest, MovesThroughTheTransformAreKeptUnlessTheAnchoredPositionChanged) {
    RectTransform& rt = element();
    rt.anchoredPosition = {10, 10};
    rt.layout();
    // The first layout has settled on (10, 10). The anchored position is not touched after that,
    // so the next layout takes the new place over into it instead of moving the object back.
    rt.object().setLocalPosition({50, -20, 3});
    rt.layout();
    expectVec(rt.anchoredPosition, {50, -20}, "an animation or game code moved it");
    EXPECT_FLOAT_EQ(rt.object().localPosition().z, 3.f);

    // Now both sides change before one layout, and the written anchored position must win over the
    // moved transform.
    rt.object().setLocalPosition({0, 0, 0});
    rt.anchoredPosition = {7, 8};
    rt.layout();
    expectVec(rt.object().localPosition().xy(), {7, 8}, "the anchored position wins");

    // A child held to its parent's right edge follows when the parent grows.
    RectTransform& child = element(&rt.object());
    child.anchorMin = child.anchorMax = child.pivot = {1, .5f};
    child.sizeDelta = {10, 10};
    child.layout();
    // The parent still has its default width of 100 around a central pivot, so its right edge is
    // at 50. Widened to 300, the edge is at 150.
    EXPECT_NEAR(child.object().localPosition().x, 50, 1e-4f);
    rt.sizeDelta = {300, 100};
    // Only the child is laid out after the parent's size changed, so its layout has to see the new
    // size by itself.
    child.layout();
    EXPECT_NEAR(child.object().localPosition().x, 150, 1e-4f);
    // The child moved because its parent grew, and that must not be mistaken for a move by game
    // code and written into its anchored position.
    EXPECT_NEAR(child.anchoredPosition.x, 0, 1e-4f);
}

TEST_F(RectTransformTest, ANewParentKeepsTheElementWhereItWasOnTheScreen) {
    // A tool leaves its bay (anchored to the bar's right end) for a plain holder, then returns.
    RectTransform& bar = element();
    bar.sizeDelta = {400, 100};
    RectTransform& bay = element(&bar.object());
    bay.anchorMin = bay.anchorMax = {1, .5f};
    bay.anchoredPosition = {-50, 0};
    RectTransform& tool = element(&bay.object());
    tool.anchorMin = tool.anchorMax = {1, 1};  // the bay's upper-right corner
    tool.sizeDelta = {40, 40};
    tool.layout();
    const Vec3 before = tool.object().position();
    // The canvas centre is at 640. The bay's centre is 200 - 50 = 150 right of it, and the bay's
    // right edge another 50, which makes 840.
    EXPECT_NEAR(before.x, 640 + 150 + 50, 1e-3f) << "the overlay's world space is the screen";

    SceneObject& holder = world().createObject("Holder", canvas);
    holder.setLocalPosition({-300, 100, 0});
    // The holder has no RectTransform. Passing true keeps the world position, and the layout after
    // it must not pull the tool to another place.
    tool.object().setParent(&holder, true);
    tool.layout();
    expectVec(tool.object().position().xy(), before.xy(), "in the holder");
    tool.object().setPosition({0, 0, 0});  // dragged
    tool.layout();
    expectVec(tool.object().position().xy(), {0, 0}, "dragged");

    tool.object().setParent(&bay.object(), true);
    tool.layout();
    expectVec(tool.object().position().xy(), {0, 0}, "back in the bay, where it was let go");
    // Back in the bay the tool lies far from its anchor, so its anchored position is not zero by
    // now. Writing zero is therefore a real change, and it sends the tool to the anchored corner.
    tool.anchoredPosition = {0, 0};
    tool.layout();
    expectVec(tool.object().position().xy(), before.xy(), "home");
}

}  // namespace
}  // namespace tn::test
