// The overlay canvas at different screens, and a world-space canvas sharing the room's
// coordinates.

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/log_capture.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Loads small scenes at different screen sizes and compares where the interface lands, in pixels,
// with numbers worked out by hand. The parametrised test builds a backend of its own for each
// screen, while the other tests share the fixture's backend and change its screen where they need
// to. An overlay canvas is scaled by the screen's height over 720, and a world-space canvas by the
// camera's pixels per unit. Screen y grows upwards in these sums, so "below the middle" means a
// smaller y.
struct ScreenCase {
    ScreenSize screen;
    // The screen's height over the 720 reference height, such as 1080 / 720 = 1.5.
    float scale;
    // The screen divided by the scale: 2520×1080 at 1.5 gives 1680×720. The height stays 720 and
    // the width takes up the difference in shape.
    Vec2 canvasSize;  // in reference pixels
};

class CanvasScalingTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasScalingTest, HeightIsMatchedAndEdgeAnchorsFollowTheScreen) {
    const ScreenCase c = GetParam();
    HeadlessBackend backend(uiOptions(c.screen));
    World& world = backend.world();
    world.types().add<ClickProbe>("ClickProbe");
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Menu", &error)) << error;
    backend.stepFrames(1);

    Canvas* canvas = world.find("Canvas")->get<Canvas>();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    const Rect r = canvas->rect();
    EXPECT_NEAR(r.size().x, c.canvasSize.x, 1e-3f);
    EXPECT_NEAR(r.size().y, c.canvasSize.y, 1e-3f);

    const float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    // Centred, 100 reference pixels below the middle.
    const Vec2 play = screenPosition(*world.find("Canvas/Play"));
    EXPECT_NEAR(play.x, w / 2, 1e-2f);
    // At 1920×1080 this is 540 - 150 = 390.
    EXPECT_NEAR(play.y, h / 2 - 100 * c.scale, 1e-2f);
    // Upper-right corner, 10 reference pixels in from both edges, 100×50.
    const Vec2 corner = screenPosition(*world.find("Canvas/Corner"));
    // The position is the centre of the box, so half its size is added to the margin. At 1280×720
    // the centre is at (1210, 685).
    EXPECT_NEAR(corner.x, w - (10 + 50) * c.scale, 1e-2f);
    EXPECT_NEAR(corner.y, h - (10 + 25) * c.scale, 1e-2f);
    // A stretched background covers the whole screen exactly.
    const auto items = [&] {
        RenderList list;
        // The image is collected directly and not through a frame, so the test supplies the
        // transform and the overlay scale that collecting needs.
        RenderContext ctx{world, RenderSystem::worldToScreen(world),
                          RenderSystem::overlayScale(world), list};
        world.find("Canvas/Background")->get<Image>()->collect(ctx);
        // The lambda's return type is a plain value, so the items are copied out before the local
        // list goes away.
        return list.items();
    }();
    ASSERT_EQ(items.size(), 1u);
    const ScreenBox box = screenBox(items[0]);
    EXPECT_NEAR(box.min.x, 0, 1e-2f);
    EXPECT_NEAR(box.min.y, 0, 1e-2f);
    EXPECT_NEAR(box.max.x, w, 1e-2f);
    EXPECT_NEAR(box.max.y, h, 1e-2f);
    // The free function and the render system must give the same scale for one screen.
    EXPECT_FLOAT_EQ(overlayCanvasScale(c.screen), RenderSystem::overlayScale(world));
}

// The reference size, the same shape but larger, a narrower screen and a wider one.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalingTest,
                         ::testing::Values(ScreenCase{{1280, 720}, 1.f, {1280, 720}},
                                           ScreenCase{{1920, 1080}, 1.5f, {1280, 720}},
                                           ScreenCase{{1024, 768}, 768.f / 720.f, {960, 720}},
                                           ScreenCase{{2520, 1080}, 1.5f, {1680, 720}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // letter "x" between the numbers.
                             return std::to_string(info.param.screen.width) + "x" +
                                    std::to_string(info.param.screen.height);
                         });

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, TheOverlayFollowsAScreenChange) {
    load("Menu");
    // The screen changes after the load, so a scale kept from loading would put the corner in the
    // wrong place. The centre must now be at (1830, 1027.5).
    world().setScreen({1920, 1080});
    backend.stepFrames(1);
    const Vec2 corner = screenPosition(at("Canvas/Corner"));
    EXPECT_NEAR(corner.x, 1920 - 60 * 1.5f, 1e-2f);
    EXPECT_NEAR(corner.y, 1080 - 35 * 1.5f, 1e-2f);
}

TEST_F(CanvasTest, TextSizesAreInTheItemsUnitsAndTheTransformScalesThemOnce) {
    world().setScreen({1920, 1080});
    load("Menu");
    const auto items = drawn(*at("Canvas/Play/Label").get<Text>());
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].runs.size(), 1u);
    EXPECT_TRUE(items[0].runs[0].bold);
    EXPECT_EQ(items[0].runs[0].text, "Play");
    EXPECT_FLOAT_EQ(items[0].runs[0].size, 20.f) << "the label's font size in canvas units";
    // 20 units times 1.5 is 30 pixels. Had the size in the run been scaled already, the product
    // would be 45.
    EXPECT_NEAR(items[0].runs[0].size * items[0].transform.scale().y, 30.f, 1e-3f);
    // The label fills the button less its edge offsets: 180×70 reference pixels.
    EXPECT_NEAR(items[0].size.x * items[0].transform.scale().x, 270.f, 1e-2f);
    EXPECT_NEAR(items[0].size.y * items[0].transform.scale().y, 105.f, 1e-2f);
}

TEST_F(CanvasTest, AWorldSpaceCanvasSharesTheRoomsCoordinates) {
    load("ToolBar");
    backend.stepFrames(1);
    SceneObject& bay = at("ToolBar/Bay");
    // The bay sits 2 units right of and 0.5 above the bar's centre, which is at (0, -4).
    EXPECT_NEAR(bay.position().x, 2.f, 1e-5f);
    // The bar's -4 plus the bay's 0.5.
    EXPECT_NEAR(bay.position().y, -3.5f, 1e-5f);

    // Camera 10 units high over 720 pixels: 72 pixels a unit, the origin at the centre.
    const Vec2 s = screenPosition(bay);
    // 640 + 144 = 784 across, and 360 - 252 = 108 up from the bottom edge.
    EXPECT_NEAR(s.x, 640 + 2 * 72, 1e-2f);
    EXPECT_NEAR(s.y, 360 - 3.5f * 72, 1e-2f);
    Canvas* bar = at("ToolBar").get<Canvas>();
    // For a world-space canvas the factor is pixels per unit, 720 / 10, and not the height over
    // 720.
    EXPECT_FLOAT_EQ(bar->scaleFactor(), 72.f);
    // The point is the bay's place relative to the bar's centre; going to the screen and back must
    // return it.
    const Vec2 back = bar->screenToCanvas(bar->canvasToScreen({2.f, 0.5f}));
    EXPECT_NEAR(back.x, 2.f, 1e-4f);
    EXPECT_NEAR(back.y, 0.5f, 1e-4f);

    // Moving the camera moves the bar on the screen.
    world().mainCameraObject()->setPosition({1, 0, -10});
    // With the camera at x = 1 the bay is one unit to its right, so 712 pixels. No frame is
    // stepped between the move and the reading.
    EXPECT_NEAR(screenPosition(bay).x, 640 + 72, 1e-2f);

    const auto items = drawn(*bay.get<Image>());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key.space, 0);
    EXPECT_EQ(items[0].key.layerRank, 4) << "the UI sorting layer";
    EXPECT_EQ(items[0].key.order, 3);
    const ScreenBox box = screenBox(items[0]);
    // The bay is one unit wide, which makes 72 pixels.
    EXPECT_NEAR(box.max.x - box.min.x, 72.f, 1e-2f);
}

TEST_F(CanvasTest, AnUnknownCanvasModeOrSortingLayerIsALoadError) {
    // The capture has to exist before the load, or the errors would be logged unseen. Both the bad
    // mode and the bad layer are expected from this one load.
    const LogCapture log(world());
    EXPECT_FALSE(world().loadSceneNow("BadCanvas"));
    const std::string error = log.errors();
    EXPECT_NE(error.find("renderMode"), std::string::npos) << error;
    EXPECT_NE(error.find("Sideways"), std::string::npos) << error;
    EXPECT_NE(error.find("no sorting layer named 'Nowhere'"), std::string::npos) << error;
}

}  // namespace
}  // namespace tn::test
