// What the rasteriser promises beyond the look of its golden images: exact colour multiply and
// blending, text scaled once by its transform, and a cache that rasterises each picture and
// text once per size and keeps to its budget.

#include <algorithm>
#include <vector>

#include "engine/render/raster_sizes.h"
#include "raster/raster_fixture.h"

namespace tn::test {
namespace {

void expectPixel(const RasterImage& image, int x, int y, RasterImage::Rgba want, int slack = 2) {
    const RasterImage::Rgba got = image.at(x, y);
    EXPECT_NEAR(got.r, want.r, slack) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, slack) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, slack) << "at " << x << "," << y;
    EXPECT_NEAR(got.a, want.a, slack) << "at " << x << "," << y;
}

TEST_F(RasterTest, ColourMultipliesThePictureAndAlphaBlendsOverWhatIsBelow) {
    const RasterImage image = draw("RasterFill");
    expectPixel(image, 5, 5, {0, 0, 0, 255});          // the camera's background
    expectPixel(image, 34, 90, {255, 255, 255, 255});  // white, untinted
    expectPixel(image, 88, 90, {255, 127, 127, 255});  // half red over white
    expectPixel(image, 140, 90, {128, 0, 0, 255});     // half red over black
}

// The width of the pixels of a colour that is clearly green.
int greenWidth(const RasterImage& image) {
    int x0 = image.width(), x1 = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RasterImage::Rgba p = image.at(x, y);
            if (p.g > p.r + 40 && p.g > p.b + 40) x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    return x1 - x0 + 1;
}

TEST_F(RasterTest, ATextOnATwiceAsLargeScreenIsTwiceAsWide) {
    const int small = greenWidth(draw("RasterText", {320, 180}));
    const int large = greenWidth(draw("RasterText", {640, 360}));
    ASSERT_GT(small, 20);
    EXPECT_NEAR(large, 2 * small, 4) << "the canvas scale is applied once, by the transform";
}

TEST_F(RasterTest, EachPictureAndTextIsRasterisedOncePerSize) {
    const RenderList frame = frameOf("RasterText");
    raster->draw(frame);
    const uint64_t first = raster->cache().rasterised();
    EXPECT_EQ(first, 3u) << "three texts (the white box is a plain rectangle)";
    raster->draw(frame);
    EXPECT_EQ(raster->cache().rasterised(), first) << "a second frame draws from the cache";
    raster->draw(frame, 2.f);
    EXPECT_EQ(raster->cache().rasterised(), 2 * first) << "twice the size is rasterised anew";
}

TEST(RasterCacheTest, OverBudgetItDropsTheLeastRecentlyUsedButNeverThisFramesImages) {
    auto picture = std::make_shared<Picture>();
    picture->shapes.push_back(Shape{});
    RasterCache cache(100 * 100 * 4 + 112 * 112 * 4);
    std::vector<uint64_t> dropped;
    cache.setOnDrop([&](uint64_t id) { dropped.push_back(id); });
    // The picture drawn `pixels` wide and high.
    const auto use = [&](float pixels) {
        DrawItem item;
        item.picture = picture;
        const Affine toDevice = Affine::fromTRS({}, 0.f, {pixels, pixels, 1.f});
        return cache.imageFor(item, toDevice)->id;
    };

    const uint64_t a = use(100);
    cache.endFrame();
    const uint64_t b = use(112);
    cache.endFrame();
    EXPECT_TRUE(dropped.empty()) << "within budget";

    EXPECT_EQ(use(100), a) << "the same size is the same image";
    use(128);  // now over budget, and b is the oldest
    cache.endFrame();
    EXPECT_EQ(dropped, std::vector<uint64_t>{b});

    use(160);
    use(192);
    use(224);
    cache.endFrame();
    EXPECT_EQ(cache.size(), 3u) << "what one frame needs stays, even over budget";
}

TEST(RasterCacheTest, SizesRoundUpToStepsSoAGrowingItemReusesImages) {
    EXPECT_EQ(roundUpPixels(0.f), 0);
    EXPECT_EQ(roundUpPixels(0.2f), 1);
    EXPECT_EQ(roundUpPixels(31.5f), 32);
    EXPECT_EQ(roundUpPixels(100.f), 100);
    EXPECT_EQ(roundUpPixels(101.f), 104);
    EXPECT_EQ(roundUpPixels(129.f), 136);
    EXPECT_EQ(roundUpPixels(1e9f), 4096);
}

}  // namespace
}  // namespace tn::test
