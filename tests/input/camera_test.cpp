// The orthographic camera: screen and world conversions on wide and squarer screens.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Compares with a small tolerance, since the conversions divide by pixels per unit and rarely come
// out exact in float.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The camera stands off the origin at (2, 1, -10), so a conversion that forgot its position would
// fail. The third screen coordinate is the distance in front of the camera: a depth of 10 lands on
// z = 0, a depth of 100 on z = 90.
TEST(CameraTest, ConvertsBetweenScreenAndWorldAt16By9And4By3) {
    for (const ScreenSize screen : {ScreenSize{1280, 720}, ScreenSize{1024, 768}}) {
        HeadlessOptions o = testOptions(testData("input"));
        o.screen = screen;
        HeadlessBackend backend(o);
        World& world = backend.world();
        SceneObject& holder = world.createObject("Main Camera");
        holder.setTag("MainCamera");
        holder.setPosition({2, 1, -10});
        Camera* cam = holder.add<Camera>();
        ASSERT_EQ(Camera::main(world), cam);

        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        // 720 / 10 = 72 pixels per unit on the wide screen and 768 / 10 = 76.8 on the squarer one.
        // At 1280 x 720 the left edge is then at 2 - 640 / 72, about -6.89.
        const float ppu = h / 10.f;  // ten world units high whatever the width
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), ppu);
        expectNear(cam->screenToWorld({w / 2, h / 2, 10}), {2, 1, 0}, "centre at depth 10");
        expectNear(cam->screenToWorld({0, 0, 0}), {2 - w / 2 / ppu, -4, -10}, "bottom-left");
        expectNear(cam->screenToWorld({w, h, 100}), {2 + w / 2 / ppu, 6, 90}, "top-right");
        // One unit right of and above the camera, so one ppu from the centre on both axes: (712,
        // 432) at 1280 x 720.
        expectNear(cam->worldToScreen({3, 2, 0}), {w / 2 + ppu, h / 2 + ppu, 10}, "to screen");
        const Vec3 p{-1.25f, 3.5f, 4};
        expectNear(cam->screenToWorld(cam->worldToScreen(p)), p, "round trip");

        // The size is half the height of the view, so the top edge is at 1 + 2.5 = 3.5.
        cam->orthographicSize = 2.5f;  // zoomed in: five units high
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), h / 5.f);
        expectNear(cam->screenToWorld({w / 2, h, 0}), {2, 3.5f, -10}, "top edge, zoomed");

        // What is hit is what is drawn.
        holder.setLocalRotation(30);
        // Compared with the camera turned, so both sides have to take its rotation into account as
        // well as its position and zoom.
        const Affine a = mainWorldToScreen(world), b = RenderSystem::worldToScreen(world);
        expectNear(a.apply({1, 2, 3}), b.apply({1, 2, 3}), "agrees with the renderer");
    }
}

TEST(CameraTest, AMinimumViewWidthKeepsThatWidthOnNarrowerScreensOnly) {
    struct Case {
        ScreenSize screen;
        Vec2 view;  // world units shown
    };
    // 16 units wide at least: 16:9 shows 17.8 x 10, 21:9 more to the sides, 4:3 and a square
    // keep the width and show more above and below.
    const Case cases[] = {{{1280, 720}, {17.7778f, 10}},
                          {{1680, 720}, {23.3333f, 10}},
                          {{1024, 768}, {16, 12}},
                          {{800, 800}, {16, 16}}};
    for (const Case& c : cases) {
        HeadlessOptions o = testOptions(testData("input"));
        o.screen = c.screen;
        HeadlessBackend backend(o);
        SceneObject& holder = backend.world().createObject("Main Camera");
        holder.setTag("MainCamera");
        Camera* cam = holder.add<Camera>();
        // The view is normally 10 high and 10 times the aspect wide. At 1024 x 768 that is 13.3,
        // below 16, so the width becomes 16 and the height 16 * 768 / 1024 = 12. At 1680 x 720 it
        // is 23.3 already and nothing changes.
        cam->minimumViewWidth = 16.f;
        const std::string shape =
            std::to_string(c.screen.width) + "x" + std::to_string(c.screen.height);
        EXPECT_NEAR(cam->viewSize().x, c.view.x, 1e-3f) << shape;
        EXPECT_NEAR(cam->viewSize().y, c.view.y, 1e-3f) << shape;
        // The holder was not moved, so the view is centred on the origin and its corner is half
        // the view size away.
        expectNear(cam->screenToWorld({0, 0, 0}), {-c.view.x / 2, -c.view.y / 2, 0}, shape.c_str());
        // The pointer router and the renderer see the same view.
        expectNear(RenderSystem::worldToScreen(backend.world()).apply({8, 5, 0}),
                   cam->worldToScreen({8, 5, 0}), shape.c_str());
    }
}

// With no camera the view is still ten units high: 720 / 10 = 72 pixels per unit around the centre
// (640, 360), so (1, -1) lands on (712, 288).
TEST(CameraTest, WithoutAMainCameraTheViewIsCentredOnTheOrigin) {
    HeadlessBackend backend(testOptions(testData("input")));
    expectNear(mainWorldToScreen(backend.world()).apply({1, -1, 0}), {640 + 72, 360 - 72, 0},
               "default view");
}

}  // namespace
}  // namespace tn::test
