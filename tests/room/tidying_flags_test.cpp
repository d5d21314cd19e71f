// The shared flags every tidying raises while it plays and lowers when it is over: what the
// level timer waits for before it reports the time out, and what the task sparkles read.

#include <functional>

#include "room/room_fixture.h"
#include "support/case_names.h"

namespace tn::test {
namespace {

struct Tidying {
    const char* name;
    std::function<void(RoomTest&)> start;
    int tasks;             // reported once it is over
    bool animates = true;  // raises the animation flag too (throwing away does not)
};

class TidyingTest : public RoomTest, public ::testing::WithParamInterface<Tidying> {};

TEST_P(TidyingTest, RaisesTheCleaningFlagWhileItPlaysAndLowersItAfter) {
    GetParam().start(*this);
    backend.stepSeconds(0.1f);
    EXPECT_TRUE(Item::bCleaning) << "under way";
    EXPECT_EQ(RoomScene::bTaskAnim, GetParam().animates);
    settle(4.f);
    EXPECT_EQ(tasks(), GetParam().tasks);
    EXPECT_FALSE(Item::bCleaning) << "over";
    EXPECT_FALSE(CleaningTool::bCleaning);
    EXPECT_FALSE(RoomScene::bTaskAnim) << "recomputed once the sparkles have flown";
}

// When the room's last open task starts its tidying, play halts at once: nothing else is taken.
TEST_P(TidyingTest, TheLastOpenTaskHaltsPlayTheMomentItsTidyingStarts) {
    GameData::TotalTasks = GameData::CompletedTasks + 1;
    ASSERT_FALSE(RoomScene::bPause);
    GetParam().start(*this);
    EXPECT_TRUE(RoomScene::bPause);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TidyingTest,
    ::testing::Values(
        Tidying{"Turn", [](RoomTest& t) { t.tapOn(t.itemOn("A9").object()); }, 1},
        Tidying{"Place",
                [](RoomTest& t) { t.dragTo(t.itemOn("A1").object(), t.anchor("E1").position()); },
                1},
        Tidying{"PlaceAndSwap",
                [](RoomTest& t) { t.dragTo(t.itemOn("A16").object(), t.anchor("E9").position()); },
                1},
        Tidying{"Swap", [](RoomTest& t) { t.tapOn(t.itemOn("A22").object()); }, 1},
        Tidying{"Erase", [](RoomTest& t) { t.tapOn(t.itemOn("A11").object()); }, 1},
        Tidying{"ThrowAway",
                [](RoomTest& t) { t.dragTo(t.itemOn("A10").object(), t.at("Trash").position()); },
                1, false},
        Tidying{"Wipe",
                [](RoomTest& t) {
                    CleaningTool& duster = t.tool(1);
                    t.dragTo(duster.object(), t.itemOn("A13").object().position());
                },
                1}),
    CaseName());

TEST_F(RoomTest, TakingUpAnItemOrStartingOneLowersTheCleaningFlag) {
    tapOn(itemOn("A9").object());
    backend.stepFrames(4);
    ASSERT_TRUE(Item::bCleaning);
    pickUp(itemOn("A1").object());
    EXPECT_FALSE(Item::bCleaning) << "a drag that begins on a draggable item";
    input.release();
    settle();

    Item::bCleaning = true;
    world().instantiate("Items/Room1/Vase", &anchor("E3"));
    backend.stepFrames(1);
    EXPECT_FALSE(Item::bCleaning) << "an item's first frame";
}

// When a flight ends, the sparkles wait 0.3 s, or 0.7 s while a tool is cleaning, and then set
// the animation flag from what is still going on.
TEST_F(RoomTest, TheSparklesRecomputeTheAnimationFlagAfterAShortWaitOrALongerOneWhileAToolCleans) {
    auto* ps = world().findByName("Particles")->get<ParticlesController>();
    for (const bool toolCleaning : {false, true}) {
        SCOPED_TRACE(toolCleaning ? "a tool cleaning" : "nothing else");
        tapOn(itemOn(toolCleaning ? "A17" : "A9").object());
        ASSERT_GE(framesUntil([&] { return ps->flying(1); }), 0);
        CleaningTool::bCleaning = toolCleaning;  // as a stroke still under way would
        ASSERT_GE(framesUntil([&] { return !ps->flying(1); }), 0);
        const float wait = toolCleaning ? 0.7f : 0.3f;
        CleaningTool::bCleaning = false;  // the stroke is over before the wait is
        backend.stepSeconds(wait - 0.05f);
        EXPECT_TRUE(RoomScene::bTaskAnim) << "still waiting";
        backend.stepSeconds(0.1f);
        EXPECT_FALSE(RoomScene::bTaskAnim) << "recomputed";
        settle(1.f);
    }
}

}  // namespace
}  // namespace tn::test
