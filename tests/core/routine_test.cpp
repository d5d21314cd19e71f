// What a routine may rely on: long chains of awaited routines, names shared with the routines
// they await, several routines under one name, and the one rule for routines and timed calls
// when an object is deactivated or a component disabled.

#include <gtest/gtest.h>

#include <memory>

#include "core/probe_component.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Runs coroutines in a headless world, steps its frames by hand and reads the outcome from the
// log, the scheduler's counts and weak pointers into routine frames. Chains supplies very long
// chains of awaits, while Probe supplies routines that log the frame they start and end on. The
// fixture gives each test a fresh world with Probe registered. The expected frame numbers fit
// sixty frames a second: 0.05 s ends on frame 3 and 0.5 s on frame 30.
class Chains : public Component {
public:
    // Nothing is registered by name, so the tests hand startRoutine the coroutine itself and give
    // the name beside it.
    static void describe(ClassBuilder<Chains>&) {}

    int finished = 0;
    bool sequenceDone = false;
    bool nestDone = false;

    // Awaits `count` routines one after the other; none of them waits.
    Routine Sequence(int count) {
        for (int i = 0; i < count; ++i)
            co_await Instant();
        // Holds the mark back until a frame is stepped, so a test can tell "all children ended"
        // from "the sequence ended".
        co_await nextFrame();
        sequenceDone = true;
    }
    Routine Instant() {
        ++finished;
        co_return;
    }
    // Awaits itself `depth` levels down, waiting one frame at the bottom.
    Routine Nest(int depth) {
        if (depth > 0)
            co_await Nest(depth - 1);
        else
            co_await nextFrame();
    }
    Routine NestThenMark(int depth) {
        co_await Nest(depth);
        nestDone = true;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() : backend(testOptions(testData("core"))) { registerProbe(world()); }
    World& world() { return backend.world(); }
    Probe& makeProbe(const std::string& label) {
        // The object and the label share one name: log lines start with "p:" and engine warnings
        // quote 'p'.
        Probe* p = world().createObject(label).add<Probe>();
        p->label = label;
        return *p;
    }
    HeadlessBackend backend;
};

TEST_F(RoutineTest, AwaitingRoutinesCostsNoStackHoweverLongTheChain) {
    Chains& c = *world().createObject("chains").add<Chains>();
    // Starting runs the routine up to its first real wait, so all 200000 children have ended
    // before any frame is stepped.
    c.startRoutine(c.Sequence(200000), "Sequence");
    EXPECT_EQ(c.finished, 200000) << "children that end at once hand back at once";
    EXPECT_FALSE(c.sequenceDone);
    // Nest(100000) down to Nest(0) makes 100001 frames waiting on each other. Only the bottom one
    // waits for a frame, and the whole chain must unwind within the single step below.
    c.startRoutine(c.NestThenMark(100000), "Nest");
    backend.stepFrames(1);
    EXPECT_TRUE(c.sequenceDone);
    EXPECT_TRUE(c.nestDone);
    EXPECT_EQ(world().scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, AnAwaitedRoutineSharesItsCallersNameAndIsStoppedWithIt) {
    Probe& p = makeProbe("p");
    p.startRoutine("Outer");
    // Outer reached Inner's wait during the start, so routineAlive already watches Inner's frame.
    // It expires when that frame's local shared_ptr is destroyed.
    const auto inner = p.routineAlive;
    EXPECT_EQ(world().scheduler().runningCount(p, "Outer"), 1) << "one routine, awaiting another";
    p.stopRoutine("Outer");
    EXPECT_TRUE(inner.expired()) << "the awaited routine went with its caller";
    // Inner would log on frame 3, so five frames go well past it.
    backend.stepFrames(5);
    EXPECT_FALSE(world().log().contains("p:inner end 3"));
}

TEST_F(RoutineTest, TwoRoutinesUnderOneNameBothRunAndStopTogether) {
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSeconds", 0.05f);
    p.startRoutine("WaitSeconds", 0.1f);
    EXPECT_EQ(world().scheduler().runningCount(p, "WaitSeconds"), 2);
    backend.stepFrames(3);
    EXPECT_TRUE(world().log().contains("p:resumed 3")) << "the first ran its course";
    EXPECT_TRUE(p.isRunning("WaitSeconds")) << "the second still waits";
    p.stopRoutine("WaitSeconds");
    // The second wait of 0.1 s would have ended on frame 6, which these ten frames pass.
    backend.stepFrames(10);
    EXPECT_FALSE(world().log().contains("p:resumed 6"));

    p.startRoutine("WaitSeconds", 0.05f);
    p.startRoutine("WaitSeconds", 0.05f);
    p.stopRoutine("WaitSeconds");
    EXPECT_FALSE(p.isRunning("WaitSeconds")) << "stopping a name stops every routine under it";
}

struct SwitchCase {
    const char* name;
    void (*turnOff)(Probe&);
    void (*turnOn)(Probe&);
    bool keepsGoing;
};

// RoutineTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RoutinesAndTimedCalls : public RoutineTest,
                              public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(RoutinesAndTimedCalls, FollowOneRuleWhenTheObjectOrTheComponentIsSwitchedOff) {
    Probe& p = makeProbe("p");
    p.startRoutine("Forever");
    // Ticks fall due on frames 30 and 60. The switch is off for frames 1 to 40 and on for 41 to
    // 80, so one tick lands in each stretch.
    ASSERT_TRUE(p.callRepeating("Tick", 0.5f, 0.5f));
    const auto frame = p.routineAlive;
    GetParam().turnOff(p);
    backend.stepFrames(40);
    GetParam().turnOn(p);
    backend.stepFrames(40);
    const bool ticked = world().log().contains("p:tick 30");
    EXPECT_EQ(!frame.expired(), GetParam().keepsGoing) << "the routine";
    EXPECT_EQ(ticked, GetParam().keepsGoing) << "the timed call, while switched off";
    EXPECT_EQ(world().log().contains("p:tick 60"), GetParam().keepsGoing)
        << "the timed call, once switched on again";
}

INSTANTIATE_TEST_SUITE_P(
    Switches, RoutinesAndTimedCalls,
    ::testing::Values(SwitchCase{"ObjectDeactivated", [](Probe& p) { p.object().setActive(false); },
                                 [](Probe& p) { p.object().setActive(true); }, false},
                      SwitchCase{"ParentDeactivated",
                                 [](Probe& p) {
                                     // Only the new parent is switched off; the probe's object
                                     // keeps its own active flag and goes inactive through its
                                     // ancestor.
                                     SceneObject& parent = p.world().createObject("parent");
                                     p.object().setParent(&parent);
                                     parent.setActive(false);
                                 },
                                 [](Probe& p) { p.object().parent()->setActive(true); }, false},
                      SwitchCase{"ComponentDisabled", [](Probe& p) { p.setEnabled(false); },
                                 [](Probe& p) { p.setEnabled(true); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Work that ended on its own (a spent call, a stopped routine) must not hide the work still
// running from the object's end.
TEST_F(RoutineTest, WhatEndedEarlierLeavesWhatStillRunsToEndWithTheObject) {
    Probe& p = makeProbe("p");
    ASSERT_TRUE(p.callLater("Tick", 0.f));
    backend.stepFrames(2);
    ASSERT_TRUE(world().log().contains("p:tick 1"));
    p.startRoutine("WaitSeconds", 10.f);
    p.stopRoutine("WaitSeconds");
    p.startRoutine("Forever");
    ASSERT_TRUE(p.callRepeating("Tick", 0.5f, 0.5f));
    // Taken after Forever started, because the stopped WaitSeconds had set routineAlive to its own
    // frame before.
    const auto frame = p.routineAlive;
    // Ticks logged before this mark are legitimate; only lines after the destroy are searched
    // below.
    const size_t mark = world().log().total();
    p.object().destroy();
    backend.stepFrames(60);
    EXPECT_TRUE(frame.expired());
    for (const LogLine& line : world().log().since(mark))
        EXPECT_FALSE(line.text.starts_with("p:tick")) << "a tick after the object's end";
}

TEST_F(RoutineTest, AnInactiveObjectTakesNoRoutineAndNoTimedCall) {
    Probe& p = makeProbe("p");
    p.object().setActive(false);
    // The start is refused outright rather than held until the object is active again.
    EXPECT_FALSE(p.startRoutine("Forever"));
    EXPECT_FALSE(p.callLater("Tick", 0.f));
    EXPECT_FALSE(p.isCallPending("Tick"));
    EXPECT_TRUE(world().log().contains("Timed call 'Tick' not made: 'p' is inactive"));
}

}  // namespace
}  // namespace tn::test
