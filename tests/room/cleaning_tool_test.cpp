// Cleaning tools: picked out of their bays, dropped on dirt, wiping what is in reach.

#include "engine/anim/animator.h"
#include "engine/ui/image.h"
#include "room/room_fixture.h"
#include "support/case_names.h"

namespace tn::test {
namespace {

// Adds to the room fixture the two things these tests ask for again and again: a drop at an exact
// spot, and whether a bay shows its tool as spent. Tools are numbered from 1, while their counts
// in ToolActionsLeft start at index 0.
class ToolTest : public RoomTest {
protected:
    // Drags the tool from its bay so that it lets go exactly over `target`.
    void wipe(CleaningTool& t, Vec3 target) { dragTo(t.object(), target); }
    // The marker is an image that is switched on and off. A bay without the marker counts as not
    // showing it.
    bool inactiveShown(int no) {
        SceneObject* marker = world().find("ToolBar/Bay" + std::to_string(no) + "/toolInactive");
        return marker && marker->get<Image>()->enabled();
    }
};

TEST_F(ToolTest, OneSpongeDropWipesBothStainsInReachAndFliesToTheLast) {
    CleaningTool& sponge = tool(3);
    Item& stainA = itemOn("A14");
    Item& stainB = itemOn("A15");
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 2);
    // Halfway between the stains, so that one drop has both in reach.
    const Vec3 between = (stainA.object().position() + stainB.object().position()) * 0.5f;
    wipe(sponge, between);
    // The count falls at the drop, long before the stains are gone: both strokes are already taken
    // here, while the tasks are counted only after the fade.
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 0);
    EXPECT_TRUE(sponge.usedUp());
    EXPECT_EQ(CleaningTool::activeToolNo, 3);
    // Long enough for the six steps of 0.02 s to the stain, 0.12 s in all, and short enough that
    // the sponge is still there.
    backend.stepSeconds(0.2f);
    // Copied now, because the stain is gone by the time the test has settled.
    const Vec3 last = stainB.object().position();
    EXPECT_NEAR(sponge.object().position().x, last.x, 1e-3) << "it cleans on the stain found last";
    EXPECT_NEAR(sponge.object().position().y, last.y, 1e-3);
    settle(3.f);
    EXPECT_EQ(tasks(), 2);
    EXPECT_EQ(world().findByName("Stain"), nullptr);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(sponge.object().position().x, sponge.homePosition().x, 1e-4);
    EXPECT_TRUE(inactiveShown(3));
}

TEST_F(ToolTest, DirtThatIsAlreadyFadingIsNotWipedAgain) {
    CleaningTool& sponge = tool(3);
    // With its true count of 2 the sponge would be used up after the first drop and could not be
    // taken again, and the test would say nothing about fading. Two strokes leave 3, and the
    // second drop must leave that as it is.
    RoomScene::ToolActionsLeft[2] = 5;  // as if more stains waited elsewhere in the room
    const Vec3 between =
        (itemOn("A14").object().position() + itemOn("A15").object().position()) * 0.5f;
    wipe(sponge, between);
    settle(1.45f);  // home again; both stains are still fading
    // These two checks hold the moment the test needs: the sponge free to be taken again, the
    // stains not yet gone. If either timing changes, they fail here rather than letting the second
    // drop test something else.
    ASSERT_EQ(CleaningTool::activeToolNo, 0);
    ASSERT_NE(world().findByName("Stain"), nullptr);
    wipe(sponge, between);
    EXPECT_TRUE(errorSounds()) << "a fading stain no longer takes a stroke";
    settle(3.f);
    EXPECT_EQ(RoomScene::ToolActionsLeft[2], 3);
    EXPECT_EQ(tasks(), 2);
}

TEST_F(ToolTest, AUsedUpToolCannotBePickedUpAgain) {
    CleaningTool& sponge = tool(3);
    wipe(sponge, (itemOn("A14").object().position() + itemOn("A15").object().position()) * 0.5f);
    settle(3.f);
    ASSERT_TRUE(sponge.usedUp());
    // The whole drag must come to nothing: no click, no tool made active, and no move away from
    // the bay.
    dragTo(sponge.object(), Vec3{0.f, 0.f, 0.f});
    EXPECT_FALSE(toolClickSounds());
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(sponge.object().position().x, sponge.homePosition().x, 1e-4);
}

struct WrongTool {
    const char* name;
    int tool;
    const char* dirt;  // the anchor of dirt that belongs to another tool
};

// ToolTest is already a test fixture, so only the parameter's interface is added; TestWithParam
// would bring in a second fixture base. StrokeTest below does the same.
class WrongToolTest : public ToolTest, public ::testing::WithParamInterface<WrongTool> {};

TEST_P(WrongToolTest, PlaysTheErrorSoundFliesHomeAndLeavesTheDirt) {
    CleaningTool& t = tool(GetParam().tool);
    Item& dirt = itemOn(GetParam().dirt);
    // The counts of all the tools, not just this one: a wrong drop must not use up a stroke of the
    // tool the dirt belongs to either.
    const auto counters = RoomScene::ToolActionsLeft;
    wipe(t, dirt.object().position());
    EXPECT_TRUE(errorSounds());
    const auto flat = [](Vec3 p) { return Vec2{p.x, p.y}; };  // a held tool floats above
    // The drop is exactly over the dirt, so the dirt's place is also where the flight home starts.
    const Vec2 dropped = flat(dirt.object().position());
    const Vec2 home = flat(t.homePosition());
    backend.stepFrames(1);  // it leaves at the end of the frame after the drop
    // Ten equal steps: after the first, nine tenths of the way remain. Dropped 5 units from home,
    // the tool is now 4.5 away.
    EXPECT_NEAR(distance(flat(t.object().position()), home), 0.9f * distance(dropped, home), 1e-3)
        << "the first of ten steps home covers a tenth of the way from where it was let go";
    settle(2.f);
    EXPECT_EQ(RoomScene::ToolActionsLeft, counters);
    EXPECT_FALSE(t.usedUp());
    EXPECT_FALSE(inactiveShown(GetParam().tool));
    EXPECT_FALSE(dirt.taskCompleted());
    EXPECT_EQ(anchor(GetParam().dirt).childCount(), 1u) << "the dirt is still there";
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_EQ(tasks(), 0);
}

// Each tool once, on dirt of another: the cobweb is the duster's, the stain the sponge's, and the
// dirt at A20 the brush's.
INSTANTIATE_TEST_SUITE_P(Cases, WrongToolTest,
                         ::testing::Values(WrongTool{"SpongeOnACobweb", 3, "A13"},
                                           WrongTool{"BrushOnAStain", 2, "A14"},
                                           WrongTool{"DusterOnDirt", 1, "A20"}),
                         CaseName());

// One row for each tool: what it is dropped on and what its wipe should look like.
struct Stroke {
    const char* name;
    int tool;
    const char* dirt;
    Vec3 beside;  // where the tool cleans, from the dirt's position
    const char* animation;
    float length;  // of the stroke's animation, seconds
};

class StrokeTest : public ToolTest, public ::testing::WithParamInterface<Stroke> {};

// The timing of a wipe from the drop: six steps of 0.02 s to the dirt, a rest of 0.1 s and a
// frame, the stroke's own length, ten steps home, and the cleaning flag half a second later.
TEST_P(StrokeTest, ApproachesRestsStrokesFliesHomeAndRests) {
    const Stroke& c = GetParam();
    CleaningTool& t = tool(c.tool);
    // A copy, since the dirt is removed during the test and its place is needed to the end.
    const Vec3 dirt = itemOn(c.dirt).object().position();
    const Vec3 target = dirt + c.beside;
    const int32_t left = RoomScene::ToolActionsLeft[static_cast<size_t>(c.tool - 1)];
    // The drop is on the dirt itself, not on the spot beside it; going there is the first part of
    // the wipe.
    wipe(t, dirt);
    EXPECT_TRUE(CleaningTool::bCleaning);
    EXPECT_EQ(RoomScene::ToolActionsLeft[static_cast<size_t>(c.tool - 1)], left - 1)
        << "its own count of dirt left goes down";
    // Measured in all three directions. The sponge cleans right on its stain, so across the screen
    // it is there at once, but a held tool floats above and still has to come down.
    const auto near = [&](Vec3 p) { return distance(t.object().position(), p) < 1e-3f; };
    const int approach = framesUntil([&] { return near(target); });
    EXPECT_GE(approach, 7) << "five steps of 0.02 s bring it there";
    EXPECT_LE(approach, 10);
    // The tool's object does the moving; the animator sits on its first child.
    SceneObject& picture = *t.object().child(0);
    EXPECT_EQ(picture.get<Animator>()->currentStateName(), c.animation);
    // Counts from the arrival to the first frame away from the spot, so it covers the rest and the
    // stroke together.
    const int stay = framesUntil([&] { return !near(target); });
    // a sixth step that no longer moves it, the rest, the stroke
    const int expected = backend.framesFor(0.04f + 0.1f + c.length) + 1;
    // For the duster 0.04 + 0.1 + 0.6 = 0.74 s, for the brush and the sponge 0.84 s, and one frame
    // more. The two frames either way allow for waits that end on whole frames.
    EXPECT_GE(stay, expected - 2) << "rests 0.1 s, then strokes for its animation's length";
    EXPECT_LE(stay, expected + 2);
    // The active number falls to 0 when the tool is home, while bCleaning stays set for another
    // half second. The two are waited for one after the other, so the rest is measured from the
    // arrival.
    const int home = framesUntil([&] { return CleaningTool::activeToolNo == 0; });
    EXPECT_GE(home, 17) << "ten steps of 0.02 s home";
    EXPECT_LE(home, 21);
    EXPECT_NEAR(t.object().position().x, t.homePosition().x, 1e-4);
    EXPECT_TRUE(CleaningTool::bCleaning);
    const int rest = framesUntil([&] { return !CleaningTool::bCleaning; });
    EXPECT_GE(rest, 29) << "half a second at home";
    EXPECT_LE(rest, 31);
    // Lets the dirt finish its fade and be counted; the wipe itself is over by now.
    settle(2.f);
    EXPECT_EQ(tasks(), 1);
    EXPECT_FALSE(RoomScene::bTaskAnim);
}

// The length must be that of the named animation: a clip made longer or shorter needs its row
// changed too. The offsets are in world units, 0.2 to the left for the duster and 0.3 up for the
// brush.
INSTANTIATE_TEST_SUITE_P(
    Tools, StrokeTest,
    ::testing::Values(
        Stroke{"DusterLeftOfACobweb", 1, "A13", {-0.2f, 0.f, 0.f}, "DusterClean", 0.6f},
        Stroke{"BrushAboveDirt", 2, "A20", {0.f, 0.3f, 0.f}, "LeftRightClean", 0.7f},
        Stroke{"SpongeOnAStain", 3, "A14", {0.f, 0.f, 0.f}, "UpDownClean", 0.7f}),
    CaseName());

// Time from the drop: at 0.25 s nothing has changed yet, at 0.4 s the fade is a tenth of a second
// old, at 1.25 s it still runs, and at 1.4 s it is past its end at 1.3 s.
TEST_F(ToolTest, WipedDirtWaitsAMomentThenFadesForASecondBeforeItCounts) {
    Item& cobweb = itemOn("A13");
    // A reference into the cobweb, read only while the cobweb is there; the later checks ask for
    // the tasks instead.
    const SpriteRenderer& picture = *cobweb.object().get<SpriteRenderer>();
    wipe(tool(1), cobweb.object().position());
    backend.stepSeconds(0.25f);
    EXPECT_EQ(picture.color.a, 1.f) << "it waits 0.3 s";
    backend.stepSeconds(0.15f);
    EXPECT_LT(picture.color.a, 1.f);
    backend.stepSeconds(0.85f);  // 1.25 s in
    EXPECT_EQ(tasks(), 0);
    backend.stepSeconds(0.15f);
    EXPECT_EQ(tasks(), 1) << "counted when the fade ends";
}

TEST_F(ToolTest, DirtMadeOfTwoShapesIsWipedAndCountedOnce) {
    CleaningTool& brush = tool(2);
    ASSERT_EQ(RoomScene::ToolActionsLeft[1], 2);
    Item& mud = itemOn("A21");
    wipe(brush, mud.object().position());
    // From 2 to 1: a wipe that counted each shape by itself would have reached 0 and used up the
    // brush with dirt left in the room.
    EXPECT_EQ(RoomScene::ToolActionsLeft[1], 1);
    EXPECT_FALSE(brush.usedUp()) << "the dirt beside it is still to do";
    settle(3.f);
    EXPECT_EQ(tasks(), 1);
    // The dirt is removed as a whole, both shapes with it.
    EXPECT_EQ(anchor("A21").childCount(), 0u);
    // The other dirt takes the last stroke, so the brush is spent at the drop; its bay is looked
    // at only after everything has settled.
    wipe(brush, itemOn("A20").object().position());
    EXPECT_TRUE(brush.usedUp());
    settle(3.f);
    EXPECT_EQ(tasks(), 2);
    EXPECT_EQ(RoomScene::ToolActionsLeft[1], 0);
    EXPECT_TRUE(inactiveShown(2));
}

TEST_F(ToolTest, StartMoveBackFliesTheToolHomeOnceHoweverOftenItIsAsked) {
    CleaningTool& duster = tool(1);
    const Vec3 out{2.f, 1.f, 0.f};  // where the tutorial's demonstration left it
    // Put there directly, without a drag, so the flight home is started by the message alone.
    duster.object().setPosition(out);
    world().sendMessage(duster.object(), "StartMoveBack");
    // Sent again before any frame has passed. A second flight beside the first would take a step
    // of its own, and the tool would be nearer home than nine tenths of the way.
    world().sendMessage(duster.object(), "StartMoveBack");
    backend.stepFrames(2);  // it leaves at the end of the next frame but one
    EXPECT_NEAR(distance(duster.object().position(), duster.homePosition()),
                0.9f * distance(out, duster.homePosition()), 1e-3)
        << "one flight: its first step covers a tenth of the way";
    settle(1.f);
    EXPECT_NEAR(duster.object().position().x, duster.homePosition().x, 1e-4);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    // A flight that left something set behind it would show here: the duster must be free to be
    // taken as usual.
    pickUp(duster.object());
    EXPECT_EQ(CleaningTool::activeToolNo, 1) << "home and free again";
    input.release();
}

TEST_F(ToolTest, OnlyOneToolIsOutAtATimeAndItemsWaitForIt) {
    CleaningTool& duster = tool(1);
    CleaningTool& brush = tool(2);
    const Vec2 from = screenOf(duster.object());
    const Vec3 home = duster.object().position();
    input.press(from);
    // The short first move is where the tool is picked up, still at home, with the finger 14
    // pixels to its right. The long move then ends 200 pixels to the left of the start.
    input.move(from + Vec2{14.f, 0.f});
    input.move(from + Vec2{-200.f, 0.f});
    EXPECT_EQ(CleaningTool::activeToolNo, 1);
    // The finger went 214 pixels after the pick-up, and at 72 pixels to a unit that is about 2.97
    // units to the left.
    EXPECT_NEAR(duster.object().position().x, home.x - (200.f + 14.f) / 72.f, 1e-3)
        << "it follows the finger, keeping the offset it was picked up with";
    input.release();  // over nothing: it flies home
    // Tried at once, with no frame between, while the duster is still on its way home.
    dragTo(brush.object(), Vec3{0.f, 0.f, 0.f});
    EXPECT_NE(CleaningTool::activeToolNo, 2) << "the brush stays while the duster is out";
    input.tapAt(itemOn("A9").object());
    EXPECT_FALSE(itemOn("A9").taskCompleted()) << "items wait until the tool is home";
    settle(1.f);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    // The same tap as before, now taken: it was the tool that held the item back, not the item
    // itself.
    input.tapAt(itemOn("A9").object());
    EXPECT_TRUE(itemOn("A9").taskCompleted());
}

TEST_F(ToolTest, TimeRunningOutWithAToolInHandSendsItHome) {
    CleaningTool& duster = tool(1);
    const Vec2 from = screenOf(duster.object());
    input.press(from);
    input.move(from + Vec2{14.f, 0.f});
    // Held right over its own dirt and not let go, so that a release would count as a wipe if time
    // were still running.
    input.move(screenOf(itemOn("A13").object().position()));
    // Set with the finger still down, and a frame passes before the release: the tool has to
    // notice the time by itself, and the release that follows must not wipe.
    GameData::bOutOfTime = true;
    backend.stepFrames(1);
    input.release();
    settle(2.f);
    // The duster's one stroke is still there, and so is the cobweb.
    EXPECT_EQ(RoomScene::ToolActionsLeft[0], 1);
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_NEAR(duster.object().position().x, duster.homePosition().x, 1e-4);
    EXPECT_NE(world().findByName("Cobweb"), nullptr);

    GameData::bOutOfTime = false;  // a watched video gives time back
    pickUp(duster.object());
    EXPECT_EQ(CleaningTool::activeToolNo, 1) << "the duster can be taken again";
    input.release();
}

TEST_F(ToolTest, TheBayClipsItsToolExceptWhileTheToolFliesIn) {
    CleaningTool& duster = tool(1);
    const SceneObject* picture = duster.object().child(0);
    // Looks the picture up afresh on each call, because every frame gives a new list; a pointer
    // kept over a step could point into an old one. Null when the picture is not drawn.
    auto itemOf = [&]() -> const DrawItem* {
        for (const DrawItem& d : backend.renderList().items())
            if (d.source == picture) return &d;
        return nullptr;
    };
    backend.stepFrames(1);
    // Fatal, as the checks after it read through the pointer.
    ASSERT_NE(itemOf(), nullptr);
    EXPECT_TRUE(itemOf()->clipped);
    const Vec2 bay = screenOf(at("ToolBar/Bay1/Tool01Mask"));
    // Only the width is checked: the clipped strip must have the bay's own place between its left
    // and right edges.
    EXPECT_LE(itemOf()->clipMin.x, bay.x);
    EXPECT_GE(itemOf()->clipMax.x, bay.x);
    dragTo(duster.object(), Vec3{0.f, 0.f, 0.f});  // over nothing: it flies home
    // A few frames in, the tool is on its way and still outside the bay; clipped to it, the tool
    // would not be seen crossing the room.
    backend.stepFrames(3);
    EXPECT_FALSE(itemOf()->clipped) << "flying in over the room";
    settle(1.f);
    // Back at home the clip must return, or the tool would stay drawn over the bay's edge.
    EXPECT_TRUE(itemOf()->clipped);
}

}  // namespace
}  // namespace tn::test
