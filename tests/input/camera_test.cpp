// The orthographic camera: screen and world conversions on wide and squarer screens.

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Compares within a thousandth on each axis, as the conversions divide and multiply floats. `what`
// names the check that failed, since one test makes many.
void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The z of a screen point is its distance in front of the camera. With the camera at z = -10, a
// depth of 10 lands on z = 0 and a depth of 100 on z = 90.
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
        // 720 pixels give 72 per unit and 768 give 76.8. A squarer screen therefore shows less to
        // the sides: 640 / 72 is about 8.9 units from the centre, 512 / 76.8 only about 6.7.
        const float ppu = h / 10.f;  // ten world units high whatever the width
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), ppu);
        expectNear(cam->screenToWorld({w / 2, h / 2, 10}), {2, 1, 0}, "centre at depth 10");
        expectNear(cam->screenToWorld({0, 0, 0}), {2 - w / 2 / ppu, -4, -10}, "bottom-left");
        expectNear(cam->screenToWorld({w, h, 100}), {2 + w / 2 / ppu, 6, 90}, "top-right");
        // One unit right of and above the camera's (2, 1), so one `ppu` from the middle of the
        // screen on both axes.
        expectNear(cam->worldToScreen({3, 2, 0}), {w / 2 + ppu, h / 2 + ppu, 10}, "to screen");
        const Vec3 p{-1.25f, 3.5f, 4};
        expectNear(cam->screenToWorld(cam->worldToScreen(p)), p, "round trip");

        cam->orthographicSize = 2.5f;  // zoomed in: five units high
        EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), h / 5.f);
        // The size is half the visible height, so the top edge is at 1 + 2.5 = 3.5.
        expectNear(cam->screenToWorld({w / 2, h, 0}), {2, 3.5f, -10}, "top edge, zoomed");

        // What is hit is what is drawn.
        holder.setLocalRotation(30);
        // The camera is turned and zoomed by now, so a conversion that left out either would
        // differ from the other at this off-centre point.
        const Affine a = mainWorldToScreen(world), b = RenderSystem::worldToScreen(world);
        expectNear(a.apply({1, 2, 3}), b.apply({1, 2, 3}), "agrees with the renderer");
    }
}

// Without a camera the view still has 72 pixels per unit, with the origin at the middle of the
// screen: (1, -1) falls on (712, 288).
TEST(CameraTest, WithoutAMainCameraTheViewIsCentredOnTheOrigin) {
    HeadlessBackend backend(testOptions(testData("input")));
    expectNear(mainWorldToScreen(backend.world()).apply({1, -1, 0}), {640 + 72, 360 - 72, 0},
               "default view");
}

}  // namespace
}  // namespace tn::test
