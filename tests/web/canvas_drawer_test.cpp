// The browser's frame drawer against a fake canvas: the game's screen letterboxed into the
// canvas, each picture and text rasterised once per size, commands that carry the colour, clip
// and fill, images dropped past the budget; and the addresses the game may open.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "backends/web/canvas_drawer.h"
#include "backends/web/web_address.h"
#include "engine/render/letterbox.h"
#include "web/fake_canvas.h"

namespace tn::test {
namespace {

// Each call makes a new Picture, so two calls give two pictures with equal contents. The test with
// the messy and the tidy thing relies on their being told apart.
PictureRef square() {
    auto p = std::make_shared<Picture>();
    p->size = {1.f, 1.f};
    Shape s;
    s.kind = Shape::Kind::Glyph;
    s.text = "🧸";
    p->shapes.push_back(s);
    return p;
}

// The point is the item's centre in game units with y up: an item of size 64 at x 100 covers 68 to
// 132.
DrawItem pictureAt(PictureRef picture, Vec2 at, float size) {
    DrawItem item;
    item.picture = std::move(picture);
    item.size = {size, size};
    item.transform.tx = at.x;
    item.transform.ty = at.y;
    return item;
}

// The list has the game's 1280×720 whatever canvas it is drawn on; the scale comes from the canvas
// size handed to draw().
RenderList frameOf(std::vector<DrawItem> items) {
    RenderList list;
    list.width = 1280;
    list.height = 720;
    for (DrawItem& i : items)
        list.add(std::move(i));
    return list;
}

// The smaller of the two scales fits the whole game in. For the phone that is 1170 / 720 = 1.625,
// so the width is 1280 × 1.625 = 2080 and each bar (2532 - 2080) / 2 = 226. The tall canvas keeps
// scale 1 and has (1000 - 720) / 2 = 140 above and below.
TEST(CanvasDrawerTest, LetterboxesTheScreenAndMapsTouchesBack) {
    const ScreenSize game{1280, 720};
    const Letterbox wide = fitLetterbox(2532, 1170, game);  // a phone: bars left and right
    EXPECT_FLOAT_EQ(wide.height, 1170.f);
    EXPECT_FLOAT_EQ(wide.width, 2080.f);
    EXPECT_FLOAT_EQ(wide.x, 226.f);
    const Letterbox tall = fitLetterbox(1280, 1000, game);  // bars above and below
    EXPECT_FLOAT_EQ(tall.y, 140.f);
    for (const Letterbox& box : {wide, tall}) {
        const Vec3 corner = box.gameToDevice(game).apply({0.f, 0.f, 0.f});
        EXPECT_FLOAT_EQ(corner.x, box.x);
        EXPECT_FLOAT_EQ(corner.y, box.y + box.height) << "the game's bottom-left";
        // Device y grows downwards, so 26 pixels up from the corner is a minus here and a plus in
        // the game. In the wide box the point comes back as 52 / 1.625 = 32 and 26 / 1.625 = 16.
        const Vec2 back = box.deviceToGame({corner.x + 52.f, corner.y - 26.f}, game);
        EXPECT_NEAR(back.x, 52.f * 1280.f / box.width, 1e-3f);
        EXPECT_NEAR(back.y, 26.f * 720.f / box.height, 1e-3f);
    }
    // Touches are not clamped to the game's edge: (10 - 226) / 1.625 is about -133, which a caller
    // can tell from a touch on the picture.
    EXPECT_LT(wide.deviceToGame({10.f, 500.f}, game).x, 0.f) << "a touch on a bar is off screen";
}

TEST(CanvasDrawerTest, RasterisesEachPictureAndTextOncePerSizeAndCarriesTheItemsLook) {
    FakeCanvas canvas;
    CanvasDrawer drawer(canvas);
    const PictureRef teddy = square();
    DrawItem tinted = pictureAt(teddy, {100.f, 100.f}, 64.f);
    tinted.color = {0.5f, 1.f, 1.f, 0.25f};
    tinted.fillAmount = 0.5f;
    tinted.clipped = true;
    tinted.clipMin = {10.2f, 20.f};
    tinted.clipMax = {200.f, 300.7f};
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.size = {400.f, 100.f};
    text.runs = {TextRun{"tidy nest", Color::white(), 24.f}};
    DrawItem caption = text;  // a text right after a text: looked up under its own key
    caption.runs = {TextRun{"3:00", Color::white(), 24.f}};
    // Transparent through its alpha alone; it has a picture and a size like the others, so nothing
    // else could keep it out of the frame.
    DrawItem hidden = pictureAt(teddy, {0.f, 0.f}, 64.f);
    hidden.color.a = 0.f;
    // Three equal frames: the second and third must find their images in the cache. The two
    // teddies share one image although one is tinted, since colour, fill and clip travel in the
    // command.
    for (int frame = 0; frame < 3; ++frame)
        drawer.draw(
            frameOf({tinted, pictureAt(teddy, {300.f, 100.f}, 64.f), text, caption, hidden}), 1280,
            720);
    // Images are made in the order the items first need them, which is why the teddy is 0, the
    // first text 1 and the caption 2.
    ASSERT_EQ(canvas.rasters.size(), 3u) << "one picture at one size and two texts, once";
    EXPECT_EQ(canvas.rasters[0].width, 64);
    EXPECT_NE(canvas.rasters[0].what.find("\"k\":\"glyph\""), std::string::npos);
    EXPECT_EQ(canvas.rasters[1].what, "tidy nest|");
    EXPECT_EQ(canvas.rasters[2].what, "3:00|");

    ASSERT_EQ(canvas.lastFrame.size(), 4u) << "an invisible item is not drawn";
    const CanvasCommand& c = canvas.lastFrame[0];
    EXPECT_EQ(c.image, canvas.rasters[0].image);
    // The item's y of 100 counts from the bottom, so on the canvas it is 720 - 100 = 620. The
    // clip's left edge of 10.2 goes down to the whole pixel 10, and the image's corners are given
    // from the item's centre, half of 64 to each side.
    EXPECT_FLOAT_EQ(c.f, 620.f) << "y down on the canvas";
    EXPECT_FLOAT_EQ(c.d, -1.f);
    EXPECT_FLOAT_EQ(c.red, 0.5f);
    EXPECT_FLOAT_EQ(c.alpha, 0.25f);
    EXPECT_FLOAT_EQ(c.fill, 0.5f);
    EXPECT_FLOAT_EQ(c.clipX0, 10.f);
    EXPECT_FLOAT_EQ(c.clipY0, 419.f) << "720 - 300.7, on a whole pixel";
    EXPECT_FLOAT_EQ(c.minX, -32.f);
    EXPECT_EQ(canvas.lastFrame[1].clipX1, -1.f) << "no clip";

    // The canvas has twice the game's pixels each way, so a 128 item needs an image of 256.
    drawer.draw(frameOf({pictureAt(teddy, {100.f, 100.f}, 128.f)}), 2560, 1440);
    EXPECT_EQ(canvas.rasters.back().width, 256) << "a new size at the device's pixels";

    // Stretched one way or the other from that size: an image of its own each.
    DrawItem wide = pictureAt(teddy, {100.f, 100.f}, 128.f), tall = wide;
    wide.size.x = 256.f;
    tall.size.y = 256.f;
    // The third item below is the square one already made at 256×256, so just the two stretched
    // ones may add images: 512×256 and 256×512.
    const size_t before = canvas.rasters.size();
    drawer.draw(frameOf({wide, tall, pictureAt(teddy, {100.f, 100.f}, 128.f)}), 2560, 1440);
    ASSERT_EQ(canvas.rasters.size(), before + 2);
    EXPECT_EQ(canvas.rasters[before].width, 512);
    EXPECT_EQ(canvas.rasters[before].height, 256);
    EXPECT_EQ(canvas.rasters[before + 1].width, 256);
    EXPECT_EQ(canvas.rasters[before + 1].height, 512);
}

TEST(CanvasDrawerTest, AnItemThatTakesANewLookInItsPlaceIsDrawnWithTheImageOfThatLook) {
    // The clock's second ticking over, a thing swapped for its tidy self: the same place in
    // the list, the same box and pixels, another text or picture.
    FakeCanvas canvas;
    CanvasDrawer drawer(canvas);
    const PictureRef messy = square(), tidy = square();
    DrawItem clock;
    clock.kind = DrawItem::Kind::Text;
    clock.size = {200.f, 60.f};
    // A text keeps its runs from frame to frame until it changes.
    std::map<std::string, TextRuns> runs;
    // Draws the thing and the clock and returns their images in that order. They are read from the
    // drawer's commands because a frame in which nothing changed sends none to the canvas. The
    // height follows at 16:9, so 2560 gives 1440.
    const auto frame = [&](const PictureRef& thing, const char* time, int canvasWidth = 1280) {
        if (!runs.count(time)) runs[time] = TextRuns{TextRun{time, Color::white(), 24.f}};
        clock.runs = runs[time];
        drawer.draw(frameOf({pictureAt(thing, {300.f, 300.f}, 64.f), clock}), canvasWidth,
                    canvasWidth * 9 / 16);
        return std::pair{drawer.commands().at(0).image, drawer.commands().at(1).image};
    };
    const auto first = frame(messy, "3:00");
    EXPECT_EQ(frame(messy, "3:00"), first) << "the same look: the same images";
    const auto ticked = frame(messy, "2:59");
    EXPECT_EQ(ticked.first, first.first);
    EXPECT_NE(ticked.second, first.second);
    EXPECT_EQ(canvas.rasters.back().what, "2:59|");
    const auto tidied = frame(tidy, "2:59");
    EXPECT_NE(tidied.first, first.first);
    EXPECT_EQ(tidied.second, ticked.second);
    EXPECT_EQ(frame(messy, "3:00"), first) << "back to the first look, still in the cache";
    // Two pictures and two times make four images; going back to the first look added none.
    EXPECT_EQ(canvas.rasters.size(), 4u);
    // The same look on a canvas of twice the pixels: both drawn anew at those pixels.
    const auto sharper = frame(messy, "3:00", 2560);
    EXPECT_NE(sharper.first, first.first);
    EXPECT_NE(sharper.second, first.second);
    // The larger canvas adds one image for each item, so index 4 is the teddy at 64 × 2 = 128
    // pixels.
    ASSERT_EQ(canvas.rasters.size(), 6u);
    EXPECT_EQ(canvas.rasters[4].width, 128);
    // The frame function holds the clock by reference, so this width is in the next frame it
    // draws.
    clock.size.x = 400.f;  // a wider box lays the text out anew
    EXPECT_NE(frame(messy, "3:00", 2560).second, sharper.second);
}

TEST(CanvasDrawerTest, PlacesATextsImageAroundItsInkInTheItemsBox) {
    FakeCanvas canvas;
    CanvasDrawer drawer(canvas);
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.size = {100.f, 20.f};
    text.runs = {TextRun{"ab", Color::white(), 10.f}};
    drawer.draw(frameOf({text}), 1280, 720);
    // "ab" is 10 wide and its line 12 high, centred in the box: x 45-55, line 4-16, ink 6-14;
    // the image covers that and 2 pixels more, on whole pixels: 43-57 by 2-18.
    ASSERT_EQ(canvas.lastFrame.size(), 1u);
    const CanvasCommand& c = canvas.lastFrame[0];
    // The corners count from the box's centre at (50, 10): 43 - 50 = -7 and 57 - 50 = 7 across, 2
    // - 10 = -8 and 18 - 10 = 8 down. Here the line is taller than the ink and sets the height.
    EXPECT_FLOAT_EQ(c.minX, -7.f);
    EXPECT_FLOAT_EQ(c.maxX, 7.f);
    EXPECT_FLOAT_EQ(c.minY, -8.f);
    EXPECT_FLOAT_EQ(c.maxY, 8.f);
    EXPECT_EQ(canvas.rasters[0].width, 14);
    EXPECT_EQ(canvas.rasters[0].height, 16);
}

TEST(CanvasDrawerTest, DropsTheLongestUnusedImagesPastItsBudget) {
    FakeCanvas canvas;
    CanvasDrawer drawer(canvas, 100 * 100 * 4 * 2);  // room for two 100 × 100 images
    const PictureRef teddy = square();
    // At four bytes a pixel the images take 40000, 36864 and 33856 bytes against a budget of
    // 80000. The first two fit together with 76864; the third makes 110720, and dropping the
    // oldest brings that down to 70720.
    for (const float size : {100.f, 96.f, 92.f})
        drawer.draw(frameOf({pictureAt(teddy, {}, size)}), 1280, 720);
    EXPECT_EQ(canvas.dropped, std::vector<int32_t>{canvas.rasters[0].image});
    const int framesBefore = canvas.framesDrawn;
    drawer.draw(frameOf({pictureAt(teddy, {}, 92.f)}), 1280, 720);
    EXPECT_EQ(canvas.framesDrawn, framesBefore) << "a dropped image was not on the canvas";
    EXPECT_EQ(drawer.pixelsDrawn(), 0);

    // All three are in use in this frame, so none may go, although together they exceed the budget
    // by 30720 bytes. Dropping one here would leave a command without its image.
    drawer.draw(frameOf({pictureAt(teddy, {}, 100.f), pictureAt(teddy, {}, 96.f),
                         pictureAt(teddy, {}, 92.f)}),
                1280, 720);
    EXPECT_EQ(drawer.images(), 3u) << "what one frame needs stays, even over budget";
    EXPECT_EQ(canvas.rasters.size(), 4u) << "the dropped image is made again";
    EXPECT_FALSE(canvas.lastRegions.empty()) << "only where the teddies came";
}

TEST(CanvasDrawerTest, DrawsOnlyTheRegionsThatChangedAndNothingWhenNothingDid) {
    FakeCanvas canvas;
    CanvasDrawer drawer(canvas);
    const PictureRef teddy = square();
    // Three teddies of which just the middle one depends on x, so a change of x must leave the
    // other two out of the redrawn region.
    const auto frame = [&](float x) {
        return frameOf({pictureAt(teddy, {100.f, 100.f}, 64.f), pictureAt(teddy, {x, 500.f}, 64.f),
                        pictureAt(teddy, {1000.f, 300.f}, 64.f)});
    };
    drawer.draw(frame(600.f), 1280, 720);
    EXPECT_EQ(canvas.framesDrawn, 1);
    EXPECT_TRUE(canvas.lastRegions.empty()) << "the first frame is whole";
    EXPECT_EQ(drawer.pixelsDrawn(), 1280 * 720);

    drawer.draw(frame(600.f), 1280, 720);
    EXPECT_EQ(canvas.framesDrawn, 1) << "nothing changed, nothing drawn";
    EXPECT_EQ(drawer.pixelsDrawn(), 0);

    drawer.draw(frame(610.f), 1280, 720);
    ASSERT_EQ(canvas.framesDrawn, 2);
    ASSERT_EQ(canvas.lastRegions.size(), 1u);
    // The teddy's old and new place (y down: 720 - 500 = 220), with the margin.
    EXPECT_EQ(canvas.lastRegions[0], (PixelRect{566, 186, 644, 254}));
    // The others are centred at (100, 620) and (1000, 420) on the canvas, well clear of the region
    // around (605, 220).
    ASSERT_EQ(canvas.lastFrame.size(), 1u) << "only the moved teddy meets the region";
    EXPECT_FLOAT_EQ(canvas.lastFrame[0].e, 610.f);
    // The region runs from 566 to 644 and from 186 to 254, which is 78 by 68 pixels.
    EXPECT_EQ(drawer.pixelsDrawn(), 78 * 68);
    EXPECT_EQ(drawer.commands().size(), 3u) << "the frame still knows every item";

    drawer.draw(frame(610.f), 1920, 1080);
    EXPECT_TRUE(canvas.lastRegions.empty()) << "a new canvas size is drawn whole";
    EXPECT_EQ(canvas.framesDrawn, 3);
    // The next frame is equal to the last one and would be skipped; this call makes the drawer
    // forget that it is already on the canvas.
    drawer.redrawAll();
    drawer.draw(frame(610.f), 1920, 1080);
    EXPECT_EQ(canvas.framesDrawn, 4) << "the page lost its canvas: drawn whole";
    EXPECT_TRUE(canvas.lastRegions.empty());
}

TEST(CanvasDrawerTest, OpensOnlyWebAddresses) {
    for (const char* ok : {"https://example.org/tidy", "HTTP://example.org", "https://a.b?x=1"})
        EXPECT_TRUE(isOpenableWebAddress(ok)) << ok;
    for (const char* refused :
         {"javascript:alert(1)", "file:///etc/passwd", "data:text/html,x", "https://",
          "https:///path", "//example.org", "https://a b", "https://example.org/\n", ""})
        EXPECT_FALSE(isOpenableWebAddress(refused)) << refused;
}

}  // namespace
}  // namespace tn::test
