// Letterboxing: the 16:9 screen whole on any surface, and device points back to game pixels.

#include <gtest/gtest.h>

#include "engine/render/letterbox.h"

namespace tn::test {
namespace {

TEST(LetterboxTest, TheScreenFitsWholeAndCentredInAnyWindow) {
    const ScreenSize game{1280, 720};
    const struct {
        int w, h;
        Letterbox want;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1440, {0, 0, 2560, 1440}},    // high-DPI: drawn at twice the size
        {1000, 1000, {0, 218, 1000, 563}},   // a square window: bars above and below
        {2560, 1080, {320, 0, 1920, 1080}},  // a wide one: bars at the sides
        {0, 720, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Letterbox f = fitLetterbox(c.w, c.h, game);
        EXPECT_EQ(f.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(f.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(f.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(f.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, WindowPointsAndGamePixelsMapBothWays) {
    const ScreenSize game{1280, 720};
    const Letterbox f = fitLetterbox(2560, 1080, game);
    const Vec2 centre = f.deviceToGame({1280.f, 540.f}, game);
    EXPECT_FLOAT_EQ(centre.x, 640.f);
    EXPECT_FLOAT_EQ(centre.y, 360.f);
    const Vec2 topLeft = f.deviceToGame({320.f, 0.f}, game);
    EXPECT_FLOAT_EQ(topLeft.x, 0.f);
    EXPECT_FLOAT_EQ(topLeft.y, 720.f) << "y turns up";
    EXPECT_LT(f.deviceToGame({100.f, 500.f}, game).x, 0.f) << "a bar is off the screen";
    const Vec3 back = f.gameToDevice(game).apply({topLeft.x, topLeft.y, 0.f});
    EXPECT_FLOAT_EQ(back.x, 320.f);
    EXPECT_FLOAT_EQ(back.y, 0.f);
}

}  // namespace
}  // namespace tn::test
