// A scroll view dragged through the pointer routing, coasting and slowing down after release.

#include <cmath>

#include "backends/headless/scripted_input.h"
#include "engine/ui/scroll_rect.h"
#include "ui/ui_fixture.h"

namespace tn::test {
namespace {

// Drags and flings the content of a horizontal scroll view and follows its anchor offset and
// velocity. Scripted presses and moves reach the view through the pointer routing, and stepping
// frames lets it coast after release. Some tests set the velocity or offset directly to check the
// frame update without a finger. The content starts at offset 400, its left limit, and can travel
// to -400, where its right edge meets the view's.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() : input(backend) {
        load("Scroll");
        scroll = at("Canvas/View").get<ScrollRect>();
        content = at("Canvas/View/Content").get<UiRect>();
    }
    ScriptedInput input;
    ScrollRect* scroll = nullptr;
    UiRect* content = nullptr;
};

TEST_F(ScrollRectTest, TheContentFollowsTheFingerAlongItsAxisOnly) {
    ASSERT_EQ(scroll->content.get(), content);
    input.press({800, 360});
    // Ten moves take the finger from (800, 360) to (500, 400); the 40 pixels of vertical drift
    // must not reach the content.
    for (int i = 1; i <= 10; ++i)
        input.move({800.f - 30.f * i, 360.f + 4.f * i});
    EXPECT_TRUE(scroll->dragging());
    // The start offset of 400 less the 300 pixels dragged.
    EXPECT_NEAR(content->anchorOffset().x, 100.f, 1e-3f) << "300 pixels to the left";
    EXPECT_NEAR(content->anchorOffset().y, 0.f, 1e-3f) << "not vertical";
    // The finger's own speed is 30 pixels a frame, 1800 a second at 60 frames; the looser bound
    // leaves room for a velocity that trails behind it.
    EXPECT_LT(scroll->velocity.x, -1000.f) << "moving 1800 pixels a second";
    EXPECT_EQ(scroll->velocity.y, 0.f);
    input.release();
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(ScrollRectTest, ReleasedItCoastsSlowingDownAndStopsAtTheEnd) {
    // A short drag of 100 pixels leaves enough way to the end for the twenty coasting frames
    // below.
    input.drag({800, 360}, {700, 360}, 5);
    float speed = std::fabs(scroll->velocity.x);
    float x = content->anchorOffset().x;
    ASSERT_GT(speed, 500.f);
    for (int frame = 0; frame < 20; ++frame) {
        backend.stepFrames(1);
        const float now = std::fabs(scroll->velocity.x);
        EXPECT_LT(now, speed) << "frame " << frame;
        EXPECT_LT(content->anchorOffset().x, x) << "still moving left";
        speed = now;
        x = content->anchorOffset().x;
    }
    // Flung hard, it stops where the content's right edge meets the view's.
    scroll->velocity = {-5000.f, 0.f};
    // At the slowdown checked in the next test this fling would cover about 2450 units in two
    // seconds, far more than the 800 between the limits, so the end must be what stops it.
    backend.stepSeconds(2.f);
    EXPECT_NEAR(content->anchorOffset().x, -400.f, 1e-3f);
    EXPECT_EQ(scroll->velocity.x, 0.f);
}

TEST_F(ScrollRectTest, ASetVelocityKeepsItsShareEachSecond) {
    // Without limits, only the slowdown can change the velocity.
    scroll->movementType = ScrollMovement::Unrestricted;
    scroll->velocity = {-500.f, 0.f};
    const float start = content->anchorOffset().x;
    backend.stepSeconds(1.f);
    // About -67.5 is left of the -500 after one second.
    EXPECT_NEAR(scroll->velocity.x, -500.f * 0.135f, 1.f);
    // The distance of a velocity falling to 13.5 % in a second: 500 × 0.865 / ln(1 / 0.135).
    EXPECT_NEAR(content->anchorOffset().x - start, -216.f, 5.f);
    scroll->velocity = {};
    const float stopped = content->anchorOffset().x;
    backend.stepFrames(5);
    EXPECT_EQ(content->anchorOffset().x, stopped) << "zero velocity stops it at once";

    scroll->inertia = false;
    scroll->velocity = {-500.f, 0.f};
    backend.stepFrames(1);
    EXPECT_EQ(scroll->velocity.x, 0.f) << "without inertia nothing coasts";
}

TEST_F(ScrollRectTest, ACancelledDragPutsTheContentBackWithoutCoasting) {
    input.press({800, 360});
    // The moves add up to 200 pixels to the left, so without the cancel the content would stay
    // near 200 instead of returning to 400.
    for (int i = 1; i <= 5; ++i)
        input.move({800.f - 40.f * i, 360.f});
    input.cancel();
    // Several frames pass so that any leftover velocity would have moved the content.
    backend.stepFrames(10);
    EXPECT_NEAR(content->anchorOffset().x, 400.f, 1e-3f);
    EXPECT_EQ(scroll->velocity.x, 0.f);
}

TEST_F(ScrollRectTest, ClampedContentPutOutOfBoundsByCodeComesBackInTheSameFrame) {
    content->setAnchorOffset({900.f, 0.f});
    // A single frame must be enough: the offset is brought back to the limit at once, not eased
    // there.
    backend.stepFrames(1);
    EXPECT_NEAR(content->anchorOffset().x, 400.f, 1e-3f) << "its left edge on the view's";
    scroll->movementType = ScrollMovement::Unrestricted;
    content->setAnchorOffset({900.f, 0.f});
    backend.stepFrames(1);
    // Compared exactly, since an unrestricted view at rest must leave the offset as it was set.
    EXPECT_EQ(content->anchorOffset().x, 900.f);
}

}  // namespace
}  // namespace tn::test
