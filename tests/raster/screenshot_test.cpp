// Screenshots: the scenario command and the game's --screenshot flag, without a display.

#include <array>
#include <cstdio>
#include <cstdlib>

#include <gmock/gmock.h>

#include "raster/raster_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// Takes the command through its two refusals before the success: first with no screenshot function
// set, then with one set but no frame stepped. The order matters, as the runner and backend are
// shared and each step builds on the state the last one left.
TEST_F(RasterTest, TheScenarioScreenshotIsTheFrameTheRenderListHolds) {
    TempDir dir;
    HeadlessOptions options = testOptions(TIDYNEST_ASSET_DIR);
    options.assetOverlays = {testData("raster")};
    options.screen = {320, 180};
    HeadlessBackend backend(options);
    scenario::Runner runner(backend, [](const std::string&) {});
    scenario::Failure failure;
    EXPECT_FALSE(runner.runText("screenshot " + dir.file("early.png") + "\n", failure));
    EXPECT_THAT(failure.message, HasSubstr("cannot take screenshots"));

    runner.setScreenshot(writeScreenshot);
    EXPECT_FALSE(runner.runText("screenshot " + dir.file("early.png") + "\n", failure));
    EXPECT_THAT(failure.message, HasSubstr("no frame has been drawn yet"));

    const std::string shot = dir.file("text.png");
    ASSERT_TRUE(runner.runText("load RasterText\nwait 1f\nscreenshot \"" + shot + "\"\n", failure))
        << failure.message;
    std::string error;
    const RasterImage written = RasterImage::readPng(shot, error);
    ASSERT_FALSE(written.empty()) << error;
    // Nothing steps the backend after the script, so its render list is still that of the frame
    // written. PNG keeps pixels exactly, which is why the tolerance can be 0.
    const ImageDifference d = compareImages(written, raster->draw(backend.renderList()), 0);
    EXPECT_TRUE(d.sameSize);
    EXPECT_EQ(d.differing, 0);
}

// Runs the game binary with `env` before it on the shell line; its exit code, both streams in
// `output`.
int runGame(const std::string& arguments, std::string& output, const std::string& env = "") {
    // env is joined to the binary's path with no separator, so a caller that passes one must end
    // it with a space.
    const std::string cmd = env + std::string(TIDYNEST_BINARY) + " --headless --quiet " + arguments;
    return runCommand(cmd, output);
}

TEST(ScreenshotBinaryTest, WritesTheLastFrameAndNamesTheMissingFontsPackage) {
    TempDir dir;
    std::string out;
    const std::string shot = dir.file("intro.png");
    const std::string prefs = " --prefs " + dir.file("prefs.json");
    ASSERT_EQ(runGame("--frames 3 --screenshot " + shot + prefs, out), 0) << out;
    std::string error;
    const RasterImage image = RasterImage::readPng(shot, error);
    ASSERT_FALSE(image.empty()) << error;
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);

    // A fontconfig that knows no fonts stands for a machine without the game's fonts.
    dir.write("fonts.conf", "<?xml version=\"1.0\"?><fontconfig></fontconfig>\n");
    // Emptied so that the package names looked for below can come only from the second run.
    out.clear();
    // Fontconfig reads the file named by FONTCONFIG_FILE in place of its default configuration.
    // The run must then fail with exit code 1 and name both font packages in its output.
    EXPECT_EQ(runGame("--frames 1 --screenshot " + dir.file("none.png") + prefs, out,
                      "FONTCONFIG_FILE=" + dir.file("fonts.conf") + " "),
              1);
    EXPECT_THAT(out, HasSubstr("fonts-comfortaa"));
    EXPECT_THAT(out, HasSubstr("fonts-noto-color-emoji"));
}

// The mean of each colour channel over the whole image.
std::array<double, 3> meanColour(const RasterImage& image) {
    // Alpha is left out. An image half pure red and half black gives {127.5, 0, 0}. The image must
    // not be empty, since 0 / 0 would make each mean NaN.
    std::array<double, 3> sum{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const RasterImage::Rgba p = image.at(x, y);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
        }
    // The cast comes before the multiplication, so the pixel count is worked out in double and
    // cannot overflow an int.
    const double n = static_cast<double>(image.width()) * image.height();
    return {sum[0] / n, sum[1] / n, sum[2] / n};
}

// One autoplay run of room 1 writes all four pictures: for each moment a full one, such as
// room1-start.png, and beside it room1-start-half.png.
TEST(ScreenshotBinaryTest, TheBotsRoomPicturesComeAtFullAndAtHalfSize) {
    TempDir dir;
    std::string out;
    ASSERT_EQ(runGame("--autoplay --room 1 --ads fail --screenshots " + dir.path(), out), 0) << out;
    for (const char* moment : {"start", "tidy"}) {
        std::string error;
        const std::string stem = dir.file(std::string("room1-") + moment);
        const RasterImage full = RasterImage::readPng(stem + ".png", error);
        ASSERT_FALSE(full.empty()) << error;
        const RasterImage half = RasterImage::readPng(stem + "-half.png", error);
        ASSERT_FALSE(half.empty()) << error;
        EXPECT_EQ(full.width(), 1280);
        EXPECT_EQ(full.height(), 720);
        EXPECT_EQ(half.width(), 640) << moment;
        EXPECT_EQ(half.height(), 360) << moment;
        // The same whole frame, smaller: not a corner of it, not another moment.
        const std::array<double, 3> a = meanColour(full), b = meanColour(half);
        // Pixels of two sizes cannot be paired, so the channel means are compared instead. Scaling
        // a whole frame down hardly moves them, and 2 steps out of 255 leave room for resampling
        // and rounding.
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(a[c], b[c], 2.0) << moment << ", channel " << c;
    }
}

}  // namespace
}  // namespace tn::test
