// Drawing only what changed gives the very pixels of a full redraw: a careless player goes over
// the whole game (the chaos mode), and every frame the rasteriser's region mode, which keeps its
// frame and redraws only the changed regions, is compared byte for byte with the frame drawn
// whole.

#include <cstring>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "backends/raster/rasterizer.h"
#include "engine/core/world.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "tools/chaos/chaos.h"

namespace tn::test {
namespace {

// The first pixel where the two differ, as "x,y", or "" when they are alike.
std::string firstDifference(const RasterImage& a, const RasterImage& b) {
    if (a.width() != b.width() || a.height() != b.height()) return "the sizes";
    a.flush();
    b.flush();
    for (int y = 0; y < a.height(); ++y) {
        const uint8_t* ra = a.pixels() + static_cast<size_t>(y) * a.stride();
        const uint8_t* rb = b.pixels() + static_cast<size_t>(y) * b.stride();
        if (std::memcmp(ra, rb, static_cast<size_t>(a.width()) * 4) == 0) continue;
        for (int x = 0; x < a.width(); ++x)
            if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) != 0)
                return std::to_string(x) + "," + std::to_string(y);
    }
    return "";
}

class RegionRedrawTest : public ::testing::Test {
protected:
    RegionRedrawTest() { resetGameStatics(); }
    ~RegionRedrawTest() override { resetGameStatics(); }
};

TEST_F(RegionRedrawTest, EveryChaosFrameDrawnByRegionsEqualsTheWholeFrame) {
    std::string error;
    const std::unique_ptr<Rasterizer> regions = Rasterizer::create(error);
    const std::unique_ptr<Rasterizer> whole = Rasterizer::create(error);
    ASSERT_TRUE(regions && whole) << error;

    HeadlessOptions options = gameOptions(TIDYNEST_ASSET_DIR);
    options.randomSeed = 12;
    options.frameTime = 1.f / 30.f;
    HeadlessBackend backend(options);

    // Device pixels that do not fall on the game's own, as on most screens.
    constexpr float kScale = 0.75f;
    RasterImage kept;
    int frames = 0, partial = 0, still = 0;
    std::string mismatch;
    backend.host().setRenderSink([&](const RenderList& list) {
        const Damage& damage = regions->redraw(kept, list, kScale);
        ++frames;
        partial += !damage.full && !damage.nothing();
        still += damage.nothing();
        if (!mismatch.empty()) return;
        const std::string at = firstDifference(kept, whole->draw(list, kScale));
        if (!at.empty())
            mismatch = "frame " + std::to_string(frames) + " in the scene \"" +
                       backend.world().sceneName() + "\" differs at " + at;
    });

    chaos::ChaosOptions chaosOptions;
    chaosOptions.seed = 12;
    chaosOptions.events = 400;
    const chaos::ChaosResult result = chaos::runChaos(backend, chaosOptions);
    ASSERT_TRUE(result.passed()) << result.failure;
    EXPECT_EQ(mismatch, "");
    // The run played the map and a room (in whichever order chaos took them).
    EXPECT_THAT(result.scenesSeen, ::testing::HasSubstr("\"Map\""));
    EXPECT_THAT(result.scenesSeen, ::testing::HasSubstr("\"Room\""));
    EXPECT_GT(frames, 2000);
    // Both kinds of frame were seen, so the comparison proved something.
    EXPECT_GT(partial, frames / 10) << frames << " frames";
    EXPECT_GT(still, 0) << frames << " frames";
}

}  // namespace
}  // namespace tn::test
