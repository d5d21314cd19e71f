// What belongs at the screen's edges stays there on every shape and clear of a notch: world
// objects held to the camera's view edges, interface elements moved in by the safe area.

#include <limits>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

struct EdgesCase {
    const char* name;
    ScreenSize screen;
    ScreenInsets safe;
};

class ScreenEdgesTest : public ::testing::TestWithParam<EdgesCase> {};

// The corners of an element's rectangle on the screen.
ScreenBox boxOf(SceneObject& o) {
    const Rect r = o.get<UiRect>()->rect();
    const Affine m = objectToScreenMatrix(o);
    const Vec3 a = m.apply({r.min.x, r.min.y, 0}), b = m.apply({r.max.x, r.max.y, 0});
    return {{a.x, a.y}, {b.x, b.y}};
}

TEST_P(ScreenEdgesTest, EdgeThingsFollowTheScreenAndKeepInsideItsSafeArea) {
    const EdgesCase c = GetParam();
    HeadlessOptions o = uiOptions(c.screen);
    o.safeArea = c.safe;
    HeadlessBackend backend(o);
    World& world = backend.world();
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Edges", &error)) << error;
    backend.stepFrames(1);

    const float w = static_cast<float>(c.screen.width), h = static_cast<float>(c.screen.height);
    const float s = overlayCanvasScale(c.screen);
    const float ppu = Camera::main(world)->pixelsPerUnit();
    const Affine toScreen = mainWorldToScreen(world);
    // The bar one unit in from the safe right edge, at its own height; the bin half a unit in
    // from the left and three quarters up from the bottom.
    const Vec3 bar = toScreen.apply(world.find("Bar")->position());
    EXPECT_NEAR(bar.x, w - c.safe.right - ppu, 1e-2f);
    EXPECT_NEAR(bar.y, h / 2 - 2 * ppu, 1e-2f);
    const Vec3 bin = toScreen.apply(world.find("Bin")->position());
    EXPECT_NEAR(bin.x, c.safe.left + 0.5f * ppu, 1e-2f);
    EXPECT_NEAR(bin.y, c.safe.bottom + 0.75f * ppu, 1e-2f);

    // The corner element 10 reference pixels in from the safe area's upper-right corner.
    const ScreenBox corner = boxOf(*world.find("Canvas/Corner"));
    EXPECT_NEAR(corner.max.x, w - c.safe.right - 10 * s, 1e-2f);
    EXPECT_NEAR(corner.max.y, h - c.safe.top - 10 * s, 1e-2f);
    EXPECT_NEAR(corner.max.x - corner.min.x, 100 * s, 1e-2f) << "the same size";
    // A stretched band spans the safe area: what it holds at its corner sits at that corner.
    const ScreenBox band = boxOf(*world.find("Canvas/Band"));
    EXPECT_NEAR(band.min.x, c.safe.left, 1e-2f);
    EXPECT_NEAR(band.max.x, w - c.safe.right, 1e-2f);
    EXPECT_NEAR(band.min.y, c.safe.bottom, 1e-2f);
    EXPECT_NEAR(band.max.y, h - c.safe.top, 1e-2f);
    const ScreenBox topLeft = boxOf(*world.find("Canvas/Band/TopLeft"));
    EXPECT_NEAR(topLeft.min.x, c.safe.left, 1e-2f);
    EXPECT_NEAR(topLeft.max.y, h - c.safe.top, 1e-2f);
    // A centred element does not move.
    const ScreenBox middle = boxOf(*world.find("Canvas/Middle"));
    EXPECT_NEAR((middle.min.x + middle.max.x) / 2, w / 2, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScreenEdgesTest,
    ::testing::Values(EdgesCase{"wide_16_9", {1280, 720}, {}},
                      EdgesCase{"tablet_4_3", {1024, 768}, {}},
                      EdgesCase{"phone_21_9", {2520, 1080}, {}},
                      EdgesCase{"notched_phone", {2532, 1170}, {141, 141, 0, 63}},
                      EdgesCase{"notch_on_one_side_only", {1830, 824}, {0, 94, 20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenEdgesTest, ATurnedPhoneOrAResizedWindowMovesThemAtTheNextFrameAndOnlyOnce) {
    HeadlessBackend backend(uiOptions({1280, 720}));
    World& world = backend.world();
    std::string error;
    ASSERT_TRUE(world.loadSceneNow("Edges", &error)) << error;
    backend.stepFrames(1);
    SceneObject& corner = *world.find("Canvas/Corner");
    const Vec2 before = screenPosition(corner);

    backend.host().setSafeArea({0, 120, 30, 0});
    backend.stepFrames(1);
    const Vec2 inset = screenPosition(corner);
    EXPECT_NEAR(inset.x, before.x - 120, 1e-2f);
    EXPECT_NEAR(inset.y, before.y - 30, 1e-2f);
    backend.stepFrames(3);
    EXPECT_NEAR(screenPosition(corner).x, inset.x, 1e-2f) << "the inset is not added again";
    // The same inset on a larger screen of the same shape: the pixels stay, the canvas scales.
    backend.host().resize({1920, 1080});
    backend.stepFrames(1);
    EXPECT_NEAR(screenPosition(corner).x, 1920 - 120 - (10 + 50) * 1.5f, 1e-2f);
    EXPECT_NEAR(screenPosition(corner).y, 1080 - 30 - (10 + 25) * 1.5f, 1e-2f);

    backend.host().setSafeArea({});
    backend.host().resize({1680, 720});
    backend.stepFrames(1);
    EXPECT_NEAR(screenPosition(corner).x, before.x + 400, 1e-2f) << "back at the new edge";
    const Vec3 bar = mainWorldToScreen(world).apply(world.find("Bar")->position());
    EXPECT_NEAR(bar.x, 1680 - 72, 1e-2f);
}

TEST(ScreenEdgesTest, AnInsetABrowserGetsWrongIsNoneOrAQuarterOfTheScreenAtMost) {
    HeadlessBackend backend(uiOptions({1280, 720}));
    World& world = backend.world();
    world.setSafeArea({-5, std::numeric_limits<float>::quiet_NaN(), 5000, 12});
    EXPECT_EQ(world.safeArea(), (ScreenInsets{0, 0, 180, 12}));
    world.setScreen({2000, 720});
    world.setSafeArea({900, 40, 0, 0});
    EXPECT_EQ(world.safeArea(), (ScreenInsets{500, 40, 0, 0})) << "a quarter of the new width";
}

}  // namespace
}  // namespace tn::test
