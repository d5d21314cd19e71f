// The real window under Xvfb: a script taps its way from the game's start to the room map, the
// window's renderer is read back, and the picture is the one the headless game draws of the
// same frame.

#include <algorithm>
#include <array>
#include <cstdio>

#include <gtest/gtest.h>

#include "backends/raster/image_compare.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Colours in the image: a blank frame has one.
int distinctColours(const RasterImage& image) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7) {
            const RasterImage::Rgba p = image.at(x, y);
            const uint32_t c = (uint32_t{p.r} << 16) | (uint32_t{p.g} << 8) | p.b;
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
        }
    return static_cast<int>(seen.size());
}

// The game on the script, with preferences of its own: both runs start as a first launch.
std::string game(const TempDir& dir, const std::string& name) {
    return std::string(TIDYNEST_BINARY) + " --quiet --prefs " + dir.file(name + "-prefs.json") +
           " --replay " + testData("window/first_screen.txt") + " --screenshot " +
           dir.file(name + ".png");
}

TEST(WindowTest, AScriptedWindowShowsWhatTheHeadlessGameDraws) {
    TempDir dir;
    std::string out;
    // Under the sanitizers the window's system libraries (D-Bus, the GL and sound drivers that
    // are loaded and unloaded at run time) keep memory that LeakSanitizer would report; the
    // game's own code is leak-checked by the headless tests.
    ASSERT_EQ(runCommand("ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
                         "'-screen 0 1280x720x24' " +
                             game(dir, "window"),
                         out),
              0)
        << out;
    ASSERT_EQ(runCommand(game(dir, "headless") + " --headless", out), 0) << out;

    std::string error;
    const RasterImage window = RasterImage::readPng(dir.file("window.png"), error);
    const RasterImage headless = RasterImage::readPng(dir.file("headless.png"), error);
    ASSERT_FALSE(window.empty()) << error;
    ASSERT_FALSE(headless.empty()) << error;
    EXPECT_GT(distinctColours(window), 10) << "the window drew the map, not a blank frame";
    const ImageDifference d = compareImages(window, headless, 48);
    ASSERT_TRUE(d.sameSize) << window.width() << "x" << window.height();
    EXPECT_LT(d.differingShare(), 0.01) << d.differing << " pixels differ, by up to " << d.largest;
}

}  // namespace
}  // namespace tn::test
