// Tapping items: turning pictures straight, the gates that refuse input, and the last task.

#include <cmath>

#include "engine/ui/image.h"
#include "room/room_fixture.h"
#include "support/case_names.h"

namespace tn::test {
namespace {

// The tap itself marks the task as completed, but the count rises only when the turn ends. The
// test therefore checks the flag at once and uses the count to time the turn.
TEST_F(RoomTest, ATappedPictureWaitsAMomentTurnsStraightOnceAndClicks) {
    Item& picture = itemOn("A9");
    EXPECT_NEAR(picture.object().rotation(), 30.f, 1e-3);
    tapOn(picture.object());
    EXPECT_TRUE(toolClickSounds());
    EXPECT_TRUE(picture.taskCompleted());
    // At 60 frames a second 0.05 s is 3 frames and 0.2 s is 12, so both ranges leave a little play
    // around those values. A picture that never turns gives -1, which fails the lower bound.
    const int still = framesUntil([&] { return picture.object().rotation() < 29.9f; });
    EXPECT_GE(still, 2) << "it waits 0.05 s before it turns";
    EXPECT_LE(still, 4);
    tapOn(picture.object());  // again while it turns
    const int turning = framesUntil([&] { return tasks() == 1; });
    EXPECT_GE(turning, 10) << "the turn takes 0.2 s";
    EXPECT_LE(turning, 14);
    EXPECT_NEAR(picture.object().rotation(), 0.01f, 1e-3);
    settle(1.f);
    tapOn(picture.object());
    settle(1.f);
    EXPECT_EQ(tasks(), 1) << "a second tap does nothing";
}

TEST_F(RoomTest, ASwappedPictureShowsItsTwinAtOnceAndTheItemGoesHalfASecondLater) {
    Item& pillow = itemOn("A22");
    // Taken before the tap, as the measure for the twin: two factors of 0.9 leave it at 0.81 of
    // this scale.
    const float scale = pillow.object().worldScale().x;
    tapOn(pillow.object());
    EXPECT_EQ(tasks(), 1) << "it counts at once";
    EXPECT_TRUE(toolClickSounds());
    tapOn(pillow.object());
    EXPECT_EQ(tasks(), 1) << "a second tap while it goes changes nothing";
    // Has to be an ASSERT, since the next line reads the first child.
    ASSERT_EQ(anchor("E10").childCount(), 1u);
    SceneObject& twin = *anchor("E10").child(0);
    EXPECT_EQ(twin.name(), "Pillow_B");
    EXPECT_NEAR(twin.worldScale().x, scale * 0.9f * 0.9f, 1e-4)
        << "the factor is applied twice, on an anchor set to scale 1";
    EXPECT_FALSE(twin.get<Item>()->enabled());
    EXPECT_EQ(drawIndexOf(pillow.object()), -1) << "the untidy picture is hidden";
    EXPECT_TRUE(Item::bCleaning);
    // Checks at 0.45 s and 0.55 s bracket the half second. They look at the anchor, not at the
    // pillow, which may be gone by then.
    backend.stepSeconds(0.45f);
    EXPECT_EQ(anchor("A22").childCount(), 1u);
    backend.stepSeconds(0.1f);
    EXPECT_EQ(anchor("A22").childCount(), 0u) << "gone";
    EXPECT_FALSE(Item::bCleaning);
    EXPECT_EQ(tasks(), 1);
}

TEST_F(RoomTest, AnErasedHolderFadesTogetherWithWhatIsInIt) {
    Item& sock = itemOn("A8");
    dragTo(sock.object(), anchor("E7").position());
    settle();
    Item& drawer = itemOn("A7");
    // Being a child of the drawer is what the rest relies on: the sock is never tapped, yet it has
    // to take over the drawer's alpha.
    ASSERT_EQ(sock.object().parent(), &drawer.object());
    settle();
    tapOn(drawer.object());
    EXPECT_TRUE(toolClickSounds());
    // An alpha near one half after 0.5 s means a fade of about one second; the later check comes
    // at 1.1 s, just past its end.
    backend.stepSeconds(0.5f);
    const float alpha = drawer.object().get<SpriteRenderer>()->color.a;
    EXPECT_GT(alpha, 0.4f);
    EXPECT_LT(alpha, 0.6f);
    EXPECT_FLOAT_EQ(sock.object().get<SpriteRenderer>()->color.a, alpha)
        << "the sock fades with it";
    EXPECT_EQ(tasks(), 1) << "only the sock so far";
    backend.stepSeconds(0.6f);
    EXPECT_EQ(tasks(), 2) << "reported when the fade ends";
}

TEST_F(RoomTest, APlacedItemNoLongerCatchesTapsMeantForWhatItCovers) {
    Item& vase = itemOn("A1");
    dragTo(vase.object(), anchor("E1").position());
    settle();
    Item& picture = itemOn("A9");
    // A point on the picture's right edge that the placed vase, drawn above it, covers too.
    const Vec3 both = picture.object().position() + Vec3{0.4f, -0.1f, 0.f};
    // These two checks guard the premise. If the vase did not lie over the chosen point, the tap
    // would reach the picture anyway and prove nothing.
    ASSERT_LT(std::abs(both.x - vase.object().position().x), 0.5f);
    ASSERT_LT(std::abs(both.y - vase.object().position().y), 0.5f);
    // Taps the exact point; tapOn would shift it by kTouch, 0.3 units to the left and 0.25 up.
    input.tap(screenOf(both));
    EXPECT_TRUE(picture.taskCompleted()) << "the tap reaches the picture";
}

TEST_F(RoomTest, TheGlowLightsATurningPictureUntilItsTurnEnds) {
    Image* glow = at("GLOW").get<Image>();
    Item& picture = itemOn("A9");
    tapOn(picture.object());
    backend.stepFrames(1);
    EXPECT_TRUE(glow->enabled());
    EXPECT_NEAR(at("GLOW").position().x, picture.object().position().x, 1e-4);
    // Also moves time on to the end of the turn; -1 would mean that the turn never ended.
    ASSERT_GE(framesUntil([&] { return tasks() == 1; }), 0);
    backend.stepFrames(1);
    EXPECT_FALSE(glow->enabled()) << "released when the turn ends";
}

TEST_F(RoomTest, ADragOnATappableItemClicksButMovesNothing) {
    Item& picture = itemOn("A9");
    const Vec3 before = picture.object().position();
    const Vec2 from = screenOf(picture.object());
    input.drag(from, from + Vec2{120.f, 0.f}, 4);
    EXPECT_TRUE(toolClickSounds());
    EXPECT_EQ(picture.object().position(), before);
    EXPECT_FALSE(picture.taskCompleted());
}

// A plain function pointer takes only lambdas without captures, so a gate can close itself only
// through static state. The fixture resets the game's statics before and after each test.
struct Gate {
    const char* name;
    void (*close)();
};

// RoomTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ClosedGate : public RoomTest, public ::testing::WithParamInterface<Gate> {};

TEST_P(ClosedGate, RefusesTapsAndDragsSilently) {
    GetParam().close();
    Item& picture = itemOn("A9");
    Item& vase = itemOn("A1");
    tapOn(picture.object());
    dragTo(vase.object(), anchor("E1").position());
    // Asked before settling, because a short click could have finished playing within that second
    // and go unnoticed.
    EXPECT_FALSE(toolClickSounds());
    settle(1.f);
    EXPECT_FALSE(picture.taskCompleted());
    EXPECT_FALSE(vase.taskCompleted());
    EXPECT_EQ(vase.object().position(), vase.StartPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Gates, ClosedGate,
    ::testing::Values(Gate{"Paused", [] { RoomScene::bPause = true; }},
                      Gate{"PopUpOpen", [] { MenuManager::activeMenu = "PopUpPause"; }},
                      Gate{"ToolInHand", [] { CleaningTool::activeToolNo = 1; }},
                      Gate{"OutOfTime", [] { GameData::bOutOfTime = true; }}),
    CaseName());

TEST_F(RoomTest, TheLastOpenTaskPausesPlayTheMomentItsTidyingStarts) {
    // With nothing tidied yet this makes the total 0 + 1 = 1, so the first picture tapped is
    // already the last open task.
    GameData::TotalTasks = GameData::CompletedTasks + 1;
    input.tapAt(itemOn("A9").object());
    // The pause is set by the tap, before the turn ends and the task is counted. It is the same
    // flag as the "Paused" gate above, which is why the second item refuses its tap.
    EXPECT_TRUE(RoomScene::bPause);
    Item& other = itemOn("A17");
    input.tapAt(other.object());
    settle(1.f);
    EXPECT_FALSE(other.taskCompleted()) << "no other input once the last task is under way";
    EXPECT_EQ(tasks(), 1);
}

}  // namespace
}  // namespace tn::test
