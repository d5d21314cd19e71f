// The rasteriser against stored images of small scenes: shapes, emoji, texts, a clip, a fill.
// Compared with a tolerance, so another version of cairo or of a font may move an edge a
// little without failing.

#include <cstdlib>
#include <filesystem>

#include "raster/raster_fixture.h"

namespace tn::test {

::testing::AssertionResult matchesGolden(const RasterImage& image, const std::string& name) {
    const std::string path = testData("raster/golden/" + name + ".png");
    std::string error;
    if (std::getenv("TN_UPDATE_GOLDEN")) {
        if (!image.writePng(path, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    const RasterImage golden = RasterImage::readPng(path, error);
    if (golden.empty()) return ::testing::AssertionFailure() << error;
    constexpr int kTolerance = 40;
    constexpr double kShare = 0.002;
    const ImageDifference d = compareImages(image, golden, kTolerance);
    if (d.sameSize && d.differingShare() <= kShare) return ::testing::AssertionSuccess();
    // What it drew goes under the build folder, never beside the sources.
    const std::string out = std::string(TIDYNEST_TEST_OUTPUT) + "/" + name;
    std::error_code made;
    std::filesystem::create_directories(TIDYNEST_TEST_OUTPUT, made);
    std::string ignored;
    image.writePng(out + ".actual.png", ignored);
    if (d.sameSize) differenceImage(image, golden, kTolerance).writePng(out + ".diff.png", ignored);
    return ::testing::AssertionFailure()
           << name << ": " << (d.sameSize ? "" : "a different size; ") << d.differing << " of "
           << d.pixels << " pixels differ (largest by " << d.largest << "); see " << out
           << ".actual.png and " << out << ".diff.png";
}

namespace {

class GoldenImageTest : public RasterTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(GoldenImageTest, SceneDrawsAsItsStoredImage) {
    EXPECT_TRUE(matchesGolden(draw(GetParam()), GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenImageTest,
                         ::testing::Values("RasterShapes", "RasterEmoji", "RasterText",
                                           "RasterClip", "RasterFill"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tn::test
