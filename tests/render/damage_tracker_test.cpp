// The damage tracker: which parts of a kept surface a drawer draws again, frame after frame.
// Items here are plain rectangles placed straight in device pixels; the pixel-for-pixel proof
// that redrawing those parts gives the full frame is in tests/raster/region_redraw_test.cpp.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/damage_tracker.h"

namespace tn::test {
namespace {

constexpr int kWidth = 400, kHeight = 200;
const PixelRect kField{0, 0, kWidth, kHeight};

// Objects the items are drawn for: only their addresses matter.
int objects[8];

DrawItem box(int object, float x, float y, float w, float h, Color color = {1, 0, 0, 1}) {
    DrawItem item;
    item.kind = DrawItem::Kind::Rect;
    item.transform = Affine{1, 0, 0, 1, x, y};
    item.size = {w, h};
    item.color = color;
    item.source = reinterpret_cast<const SceneObject*>(&objects[object]);
    return item;
}

struct Tracked {
    explicit Tracked(DamageTracker::Clipping clipping = DamageTracker::Clipping::Exact)
        : tracker(clipping) {}
    DamageTracker tracker;
    Color clear{0, 0, 0, 1};
    int width = kWidth, height = kHeight;
    PixelRect field = kField;

    Damage frame(const std::vector<DrawItem>& items) {
        tracker.beginFrame(width, height, field, clear);
        for (const DrawItem& item : items)
            tracker.add(item, item.transform, item.size * -0.5f, item.size * 0.5f,
                        item.clipped ? &clipOf(item) : nullptr);
        return tracker.finish();
    }
    const PixelRect& clipOf(const DrawItem& item) {
        clip = {static_cast<int>(item.clipMin.x), static_cast<int>(item.clipMin.y),
                static_cast<int>(item.clipMax.x), static_cast<int>(item.clipMax.y)};
        return clip;
    }
    PixelRect clip;
};

// The pixels of a box as the tracker widens it: its margin and whole pixels outward.
PixelRect widened(float x0, float y0, float x1, float y1) {
    return devicePixelsOf(Affine{}, {x0, y0}, {x1, y1}, DamageTracker::kMargin);
}

bool covers(const Damage& d, const PixelRect& r) {
    if (d.full) return true;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            bool in = false;
            for (const PixelRect& g : d.regions)
                in = in || g.meets({x, y, x + 1, y + 1});
            if (!in) return false;
        }
    return true;
}

const std::vector<DrawItem> kScene = {
    box(0, 50, 50, 40, 40), box(1, 300, 150, 30, 30, {0, 1, 0, 1}), box(2, 200, 100, 20, 10)};

TEST(DamageTrackerTest, TheFirstFrameIsWholeAndAnUnchangedFrameDrawsNothing) {
    Tracked t;
    const Damage first = t.frame(kScene);
    EXPECT_TRUE(first.full);
    EXPECT_EQ(first.pixels, int64_t{kWidth} * kHeight);
    const Damage again = t.frame(kScene);
    EXPECT_TRUE(again.nothing());
    EXPECT_EQ(again.pixels, 0);
    // New text runs with the same words and a new picture reference to the same picture are
    // the same look.
    std::vector<DrawItem> texts = kScene;
    texts[2].kind = DrawItem::Kind::Text;
    texts[2].runs = TextRuns{TextRun{"Hi", {1, 1, 1, 1}, 12.f, false, false}};
    t.frame(texts);
    texts[2].runs = TextRuns{TextRun{"Hi", {1, 1, 1, 1}, 12.f, false, false}};
    EXPECT_TRUE(t.frame(texts).nothing());
    texts[2].runs = TextRuns{TextRun{"Ho", {1, 1, 1, 1}, 12.f, false, false}};
    EXPECT_FALSE(t.frame(texts).nothing());
}

// Each change redraws the box before and after it, and leaves the untouched items alone.
TEST(DamageTrackerTest, AChangedItemRedrawsWhereItWasAndWhereItIs) {
    struct Case {
        std::string what;
        std::vector<DrawItem> next;
        std::vector<PixelRect> redrawn;
    };
    const auto with = [](int i, DrawItem item) {
        std::vector<DrawItem> items = kScene;
        items[static_cast<size_t>(i)] = item;
        return items;
    };
    std::vector<DrawItem> removed = kScene;
    removed.erase(removed.begin());
    std::vector<DrawItem> added = kScene;
    added.push_back(box(3, 120, 160, 10, 10));
    std::vector<DrawItem> faded = kScene;
    faded[0].color.a = 0.5f;
    std::vector<DrawItem> filled = kScene;
    filled[0].fillAmount = 0.5f;
    std::vector<DrawItem> turned = kScene;
    turned[0].transform = Affine::fromTRS({50, 50, 0}, 30.f, {1, 1, 1});
    const std::vector<Case> cases = {
        {"moved",
         with(0, box(0, 60, 50, 40, 40)),
         {widened(30, 30, 70, 70), widened(40, 30, 80, 70)}},
        {"removed", removed, {widened(30, 30, 70, 70)}},
        {"added", added, {widened(115, 155, 125, 165)}},
        {"faded", faded, {widened(30, 30, 70, 70)}},
        {"filled", filled, {widened(30, 30, 70, 70)}},
        {"turned", turned, {widened(22, 22, 78, 78)}},
        {"grown", with(1, box(1, 300, 150, 32, 30, {0, 1, 0, 1})), {widened(284, 135, 316, 165)}},
    };
    for (const Case& c : cases) {
        Tracked t;
        t.frame(kScene);
        const Damage d = t.frame(c.next);
        ASSERT_FALSE(d.full) << c.what;
        for (const PixelRect& r : c.redrawn)
            EXPECT_TRUE(covers(d, r)) << c.what;
        EXPECT_FALSE(d.meets(widened(190, 95, 210, 105))) << c.what << ": the still box";
        if (c.what != "grown") {
            EXPECT_FALSE(d.meets(widened(285, 135, 315, 165))) << c.what << ": the green box";
        }
        int64_t area = 0;
        for (const PixelRect& r : d.regions)
            area += r.area();
        EXPECT_EQ(d.pixels, area) << c.what;
    }
}

TEST(DamageTrackerTest, ItemsThatSwapTheirOrderRedrawWhereTheyMeetOnly) {
    // The red and the blue box overlap; the blue one comes to lie under the red one.
    const std::vector<DrawItem> before = {
        box(0, 100, 100, 40, 40), box(1, 120, 100, 40, 40, {0, 0, 1, 1}), box(2, 300, 100, 20, 20)};
    const std::vector<DrawItem> after = {before[1], before[0], before[2]};
    Tracked t;
    t.frame(before);
    const Damage d = t.frame(after);
    ASSERT_FALSE(d.full);
    EXPECT_FALSE(d.nothing());
    // One of the two is redrawn, and with it everything it overlaps.
    EXPECT_TRUE(d.meets(widened(100, 80, 120, 120)));
    EXPECT_FALSE(d.meets(widened(290, 90, 310, 110)));
}

TEST(DamageTrackerTest, AChangedSurfaceFieldClearColourOrDroppedImagesRedrawAll) {
    const auto changes = std::vector<std::pair<std::string, void (*)(Tracked&)>>{
        {"surface", [](Tracked& t) { t.width = 500; }},
        {"field",
         [](Tracked& t) {
             t.field = {10, 0, kWidth - 10, kHeight};
         }},
        {"clear colour",
         [](Tracked& t) {
             t.clear = {0.2f, 0, 0, 1};
         }},
        {"redraw all", [](Tracked& t) { t.tracker.redrawAll(); }},
    };
    for (const auto& [what, change] : changes) {
        Tracked t;
        t.frame(kScene);
        change(t);
        EXPECT_TRUE(t.frame(kScene).full) << what;
        EXPECT_TRUE(t.frame(kScene).nothing()) << what << ", a frame later";
    }
    // A frame on an empty field drew nothing to build on.
    Tracked t;
    t.frame(kScene);
    t.field = {};
    t.frame(kScene);
    t.field = kField;
    EXPECT_TRUE(t.frame(kScene).full);
}

TEST(DamageTrackerTest, ManyChangesMergeIntoAFewSeparateRegionsOrTheWholeField) {
    std::vector<DrawItem> dots, moved;
    for (int i = 0; i < 8; ++i) {
        dots.push_back(box(i, 20.f + 45.f * i, 20.f + 20.f * (i % 3), 6, 6));
        moved.push_back(box(i, 22.f + 45.f * i, 20.f + 20.f * (i % 3), 6, 6));
    }
    Tracked t;
    t.frame(dots);
    const Damage d = t.frame(moved);
    ASSERT_FALSE(d.full);
    EXPECT_LE(d.regions.size(), DamageTracker::kMaxRegions);
    for (size_t i = 0; i < d.regions.size(); ++i)
        for (size_t k = i + 1; k < d.regions.size(); ++k)
            EXPECT_FALSE(d.regions[i].meets(d.regions[k])) << i << " and " << k;
    for (const DrawItem& item : moved)
        EXPECT_TRUE(covers(d, widened(item.transform.tx - 4, item.transform.ty - 3,
                                      item.transform.tx + 3, item.transform.ty + 3)));
    EXPECT_LT(d.pixels, int64_t{kWidth} * kHeight / 2);

    // A change over most of the field is drawn as a whole frame.
    std::vector<DrawItem> big = {box(0, 200, 100, 380, 180)};
    t.frame(big);
    big[0].color = {0, 0, 1, 1};
    EXPECT_TRUE(t.frame(big).full);
}

TEST(DamageTrackerTest, BoundsStayInsideTheClipAndTheField) {
    std::vector<DrawItem> items = {box(0, 100, 100, 200, 60)};
    items[0].clipped = true;
    items[0].clipMin = {80, 90};
    items[0].clipMax = {120, 110};
    Tracked t;
    t.frame(items);
    items[0].color = {0, 1, 0, 1};
    const Damage d = t.frame(items);
    ASSERT_EQ(d.regions.size(), 1u);
    EXPECT_EQ(d.regions[0], (PixelRect{80, 90, 120, 110}));

    std::vector<DrawItem> edge = {box(0, 395, 5, 20, 20)};
    t.frame(edge);
    edge[0].color = {0, 0, 1, 1};
    const Damage e = t.frame(edge);
    ASSERT_EQ(e.regions.size(), 1u);
    EXPECT_EQ(e.regions[0], (PixelRect{383, 0, kWidth, 17}));
}

// The browser's canvas draws an item cut by a clip a little differently where the cut runs
// through a turned edge or starts a row of a scaled image: its regions never do that.
TEST(DamageTrackerTest, OnTheCanvasRegionsHoldTurnedItemsWholeAndBeginLeftOfImages) {
    DrawItem turned = box(0, 200, 100, 40, 40);
    turned.transform = Affine::fromTRS({200, 100, 0}, 20.f, {1, 1, 1});
    DrawItem picture = box(1, 100, 150, 120, 40);
    picture.kind = DrawItem::Kind::Picture;
    DrawItem moving = box(2, 180, 100, 10, 10);
    const std::vector<DrawItem> before = {turned, picture, moving};
    moving.transform.tx = 150.f;
    moving.transform.ty = 150.f;
    const std::vector<DrawItem> after = {turned, picture, moving};

    Tracked exact;
    exact.frame(before);
    const Damage cut = exact.frame(after);
    Tracked canvas(DamageTracker::Clipping::Canvas2D);
    canvas.frame(before);
    const Damage fitted = canvas.frame(after);
    ASSERT_FALSE(cut.full);
    ASSERT_FALSE(fitted.full);
    // The moved box meets the turned box (before) and the picture (after).
    EXPECT_FALSE(covers(cut, widened(177, 77, 223, 123)));
    EXPECT_TRUE(covers(fitted, widened(177, 77, 223, 123))) << "the turned box, whole";
    bool metPicture = false;
    for (const PixelRect& r : fitted.regions) {
        if (!r.meets(widened(40, 130, 160, 170))) continue;
        metPicture = true;
        EXPECT_LE(r.x0, 38) << "from the picture's left";
    }
    EXPECT_TRUE(metPicture);
    EXPECT_FALSE(fitted.meets(widened(285, 135, 315, 165)));
}

TEST(DamageTrackerTest, DevicePixelsAreWidenedByTheMarginAndRoundedOutward) {
    EXPECT_EQ(devicePixelsOf(Affine{}, {10.3f, 4.5f}, {20.6f, 8.f}, 2), (PixelRect{8, 2, 23, 10}));
    // Mirrored and scaled: the corners' box whichever way they lie.
    EXPECT_EQ(devicePixelsOf(Affine{-2, 0, 0, -1, 100, 50}, {-1, -1}, {1, 1}, 0),
              (PixelRect{98, 49, 102, 51}));
}

}  // namespace
}  // namespace tn::test
