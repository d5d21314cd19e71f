// Fingertips: a touch that hits nothing takes the nearest thing within the touch tolerance,
// the mouse hits exactly, and a thing under the point always wins.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/scripted_input.h"
#include "engine/input/input_system.h"
#include "input/pointer_probe.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The Fingertips scene at 1280x720 (72 pixels a world unit): the sock spans x 334-370 and the
// book 406-442, both y 342-378; the cups' edges are at 802 and 820 on y 360 (the first drawn in
// front); the panel covers x 900-1280 with its close button at 1060-1140, y 320-400, and hides a
// thing at 928; the hint button (600-680, 560-640) lies over the lamp (568-712, 528-672); the
// poster, which handles nothing, covers 280-496, 180-252 below the sock.
struct TouchCase {
    const char* name;
    Vec2 at;
    PointerKind kind;
    float pixelsPerCssPixel;
    const char* taken;  // the label that is pressed and tapped, or null for nothing
};

class TouchToleranceTest : public ::testing::TestWithParam<TouchCase> {
protected:
    TouchToleranceTest() : backend(testOptions(testData("input"))), finger(backend, 3) {
        registerPointerProbe(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Fingertips", &error)) << error;
        backend.stepFrames(1);
        log.take();
    }
    World& world() { return backend.world(); }
    InputSystem& input() { return *world().system<InputSystem>(); }

    HeadlessBackend backend;
    ScriptedInput finger;
    LogCapture log{world()};
};

TEST_P(TouchToleranceTest, ATapTakesWhatTheFingertipReaches) {
    const TouchCase c = GetParam();
    world().setPixelsPerCssPixel(c.pixelsPerCssPixel);
    finger.setKind(c.kind);
    finger.tap(c.at);
    if (!c.taken) {
        EXPECT_THAT(log.take(), IsEmpty());
        return;
    }
    const std::string l = c.taken;
    EXPECT_THAT(log.take(), ElementsAre(l + ":down", l + ":up", l + ":tap"));
}

constexpr PointerKind kTouch = PointerKind::Touch;
constexpr PointerKind kMouse = PointerKind::Mouse;

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchToleranceTest,
    ::testing::Values(
        TouchCase{"just_off_the_sock", {319, 360}, kTouch, 1, "sock"},
        TouchCase{"just_below_the_sock", {352, 325}, kTouch, 1, "sock"},
        TouchCase{"just_above_the_book", {430, 395}, kTouch, 1, "book"},
        TouchCase{"the_mouse_there_hits_nothing", {319, 360}, kMouse, 1, nullptr},
        TouchCase{"past_the_tolerance", {300, 360}, kTouch, 1, nullptr},
        TouchCase{"between_two_the_nearer_edge", {395, 360}, kTouch, 1, "book"},
        TouchCase{"on_the_sock_near_the_book", {368, 360}, kTouch, 1, "sock"},
        TouchCase{"as_near_to_both_the_one_drawn_on_top", {811, 360}, kTouch, 1, "frontCup"},
        TouchCase{"a_veil_keeps_what_lies_under_it", {960, 360}, kTouch, 1, nullptr},
        TouchCase{"on_the_veil_by_its_button", {1050, 360}, kTouch, 1, "close"},
        TouchCase{"a_buttons_edge_over_a_thing", {602, 562}, kTouch, 1, "hint"},
        TouchCase{"just_off_the_button_on_the_thing", {598, 562}, kTouch, 1, "lamp"},
        TouchCase{"on_a_thing_that_handles_nothing", {352, 250}, kTouch, 1, nullptr},
        TouchCase{
            "three_pixels_a_css_pixel_reach_three_times_as_far", {290, 360}, kTouch, 3, "sock"},
        TouchCase{"at_one_pixel_a_css_pixel_not", {290, 360}, kTouch, 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchToleranceTest, ADragBegunNearAThingCarriesItAsAPressOnItWould) {
    finger.setKind(PointerKind::Touch);
    finger.press({319, 360});
    finger.move({340, 360});
    finger.move({400, 300});
    finger.release();
    // The sock stays where it is (it has no game behind it): the finger leaves it.
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:beginDrag", "sock:drag", "sock:exit",
                                        "sock:drag", "sock:up", "sock:endDrag"));
    const PointerEvent last = world().find("Sock")->get<PointerProbe>()->lastDrag;
    EXPECT_EQ(last.pressPosition, (Vec2{319, 360}));
    EXPECT_EQ(last.delta, (Vec2{60, -60}));
}

TEST_F(TouchToleranceTest, ADragThatLeavesTheToleranceAtOnceStillCarriesTheThing) {
    finger.setKind(PointerKind::Touch);
    finger.press({319, 360});
    finger.move({300, 360});  // past the drag threshold and out of reach in one move
    finger.release();
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:exit", "sock:beginDrag", "sock:drag",
                                        "sock:up", "sock:endDrag"));
}

// A browser that lowers its canvas's resolution between a touch and the frame that routes it:
// the touch still lands on what was under the finger.
TEST_F(TouchToleranceTest, APressMadeBeforeTheScreenChangesSizeLandsWhereItWas) {
    Host& host = backend.host();
    host.pointer(5, PointerPhase::Pressed, {352, 360}, PointerKind::Touch);
    host.resize({2560, 1440});
    backend.stepFrames(1);
    host.pointer(5, PointerPhase::Released, {704, 720}, PointerKind::Touch);
    backend.stepFrames(1);
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:up", "sock:tap"));
}

TEST_F(TouchToleranceTest, TheToleranceIsOneSettingTheGameCanChange) {
    EXPECT_EQ(input().touchTolerance(), 22.f) << "the default: 44 CSS pixels across";
    finger.setKind(PointerKind::Touch);
    input().setTouchTolerance(44.f);
    finger.tap({300, 360});  // 34 pixels off the sock
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:up", "sock:tap"));
    input().setTouchTolerance(0.f);
    finger.tap({333, 360});  // a pixel off: a fingertip without tolerance hits exactly
    EXPECT_THAT(log.take(), IsEmpty());
    input().setTouchTolerance(-5.f);
    EXPECT_EQ(input().touchTolerance(), 0.f);
}

TEST_F(TouchToleranceTest, AFingerLiftedOffTheThingItTookStillTapsItWhenItIsStillNearest) {
    finger.setKind(PointerKind::Touch);
    finger.press({319, 360});
    finger.move({325, 362});  // under the drag threshold, still near the sock
    finger.release();
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:up", "sock:tap"));
    finger.press({319, 360});
    finger.move({311, 360});  // out of reach, short of a drag: no tap
    finger.release();
    EXPECT_THAT(log.take(), ElementsAre("sock:down", "sock:exit", "sock:up"));
}

}  // namespace
}  // namespace tn::test
