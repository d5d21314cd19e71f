// Pictures and texts that ask for more than can be drawn (sizes and scales of 1e30, infinite
// ones, a million letters) are drawn at the limits and said once, never handed to cairo and
// Pango as numbers they cannot hold.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "backends/raster/raster_cache.h"
#include "engine/render/raster_sizes.h"

namespace tn::test {
namespace {

// Builds single draw items by hand and passes them straight to a cache, with no scene or screen in
// between. The parameterised test gives each case a fresh cache and asks for the same item in two
// frames, counting clamps and messages; two plain tests then check ordinary sizes through a cache
// and the size functions alone. An item and its scale travel apart, so a case can be oversized in
// either one.
constexpr float kHuge = 1e30f;
const float kInfinite = std::numeric_limits<float>::infinity();

// Device pixels per item unit, both ways (an infinite scale stays one, with no 0 × ∞ in it).
Affine scaled(float s) {
    Affine a;
    a.m00 = a.m11 = s;
    return a;
}

DrawItem pictureItem(Vec2 size, const std::string& glyph = "") {
    auto picture = std::make_shared<Picture>();
    Shape s;
    // With no glyph the shape keeps its default kind, so a case without one tests size and scale
    // alone.
    if (!glyph.empty()) {
        s.kind = Shape::Kind::Glyph;
        s.text = glyph;
    }
    picture->shapes.push_back(s);
    DrawItem item;
    item.picture = picture;
    item.size = size;
    return item;
}

DrawItem textItem(std::string text, float size = 24.f, Vec2 box = {400.f, 100.f}) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.size = box;
    TextRun run;
    run.text = std::move(text);
    run.size = size;
    item.runs = TextRuns({run});
    return item;
}

struct Oversized {
    const char* what;
    DrawItem item;
    float scale;  // of the transform to device pixels
};

class RasterLimits : public ::testing::TestWithParam<Oversized> {};

TEST_P(RasterLimits, AreDrawnAtTheLimitsAndSaidOnce) {
    RasterCache cache;
    std::vector<std::string> said;
    cache.setOnClamp([&](const std::string& what) { said.push_back(what); });
    const Affine toDevice = scaled(GetParam().scale);
    // The second frame asks for the same item again after endFrame, so a message repeated per
    // frame would leave two entries in said.
    for (int frame = 0; frame < 2; ++frame) {
        // A null image is accepted; the bounds on its sides are checked only when there is one.
        if (const CachedImage* image = cache.imageFor(GetParam().item, toDevice)) {
            EXPECT_LE(image->image.width(), 8192);
            EXPECT_LE(image->image.height(), 8192);
        }
        cache.endFrame();
    }
    // At least one, not exactly one: the count may rise again in the second frame, while the
    // message may not.
    EXPECT_GE(cache.clamped(), 1u);
    EXPECT_EQ(said.size(), 1u) << "said once, however often it is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterLimits,
    ::testing::Values(Oversized{"huge_picture", pictureItem({kHuge, kHuge}), 1.f},
                      Oversized{"infinite_picture", pictureItem({1.f, 1.f}), kInfinite},
                      Oversized{"picture_at_a_huge_scale", pictureItem({2.f, 2.f}), kHuge},
                      Oversized{"million_letter_glyph",
                                pictureItem({200.f, 200.f}, std::string(1000000, 'x')), 1.f},
                      Oversized{"text_at_a_huge_scale", textItem("Tidy"), kHuge},
                      Oversized{"text_at_an_infinite_scale", textItem("Tidy"), kInfinite},
                      Oversized{"huge_letters", textItem("Tidy", kHuge), 1.f},
                      Oversized{"huge_box", textItem("Tidy", 24.f, {kHuge, kHuge}), 1.f},
                      Oversized{"million_letter_text", textItem(std::string(1000000, 'x')), 1.f}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RasterLimits, SizesWithinTheLimitsAreNotClamped) {
    RasterCache cache;
    const Affine twice = scaled(2.f);
    // At scale 2 the 300 by 200 picture asks for 600 by 400 device pixels, which must pass without
    // a clamp.
    cache.imageFor(pictureItem({300.f, 200.f}, "🧸"), twice);
    cache.imageFor(textItem("A room to tidy", 40.f), twice);
    EXPECT_EQ(cache.rasterised(), 2u);
    EXPECT_EQ(cache.clamped(), 0u);
}

TEST(RasterLimits, DeviceSizesStayWithinTheLimits) {
    EXPECT_EQ(roundUpPixels(kHuge), kMaxPictureSide);
    EXPECT_EQ(roundUpPixels(kInfinite), kMaxPictureSide);
    // NaN gives 0, not the limit: each ordered comparison with NaN is false, so an upper bound
    // alone would not catch it.
    EXPECT_EQ(roundUpPixels(std::nanf("")), 0);
    EXPECT_EQ(textPixelsPerUnit(scaled(kHuge)), kMaxTextPixelsPerUnit);
    EXPECT_EQ(textPixelsPerUnit(scaled(kInfinite)), kMaxTextPixelsPerUnit);
    EXPECT_EQ(textPixelsPerUnit(scaled(std::nanf(""))), 0.f);
}

}  // namespace
}  // namespace tn::test
