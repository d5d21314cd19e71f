#pragma once
// Small scenes from tests/data/raster drawn by the rasteriser, and their golden images.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "backends/raster/image_compare.h"
#include "backends/raster/rasterizer.h"
#include "support/headless_fixture.h"

namespace tn::test {

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        raster = Rasterizer::create(error);
        ASSERT_TRUE(raster) << error;
    }

    // The scene's render list after two frames on a screen of the given size.
    RenderList frameOf(const std::string& scene, ScreenSize screen = {320, 180}) {
        HeadlessOptions options = testOptions(TIDYNEST_ASSET_DIR);
        options.assetOverlays = {testData("raster")};
        options.screen = screen;
        HeadlessBackend backend(options);
        std::string error;
        EXPECT_TRUE(backend.world().loadSceneNow(scene, &error)) << error;
        backend.stepFrames(2);
        return backend.renderList();
    }

    RasterImage draw(const std::string& scene, ScreenSize screen = {320, 180}) {
        return raster->draw(frameOf(scene, screen));
    }

    std::unique_ptr<Rasterizer> raster;
};

// Compares with tests/data/raster/golden/<name>.png; TN_UPDATE_GOLDEN=1 rewrites the file.
// A failure leaves <name>.actual.png and <name>.diff.png in the build folder's tests/output.
::testing::AssertionResult matchesGolden(const RasterImage& image, const std::string& name);

}  // namespace tn::test
