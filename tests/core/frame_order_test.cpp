// The order of one frame, and when routines and timed calls resume, counted in frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "backends/desktop/file_preference_storage.h"
#include "core/probe_component.h"
#include "engine/platform/preferences.h"
#include "support/case_names.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Logs the world's own input and render steps, so that their places among the component steps can
// be read from the same log.
class SystemProbe : public WorldSystem {
public:
    void onInput(World& w) override { w.log().info("system:input"); }
    void onRender(World& w) override { w.log().info("system:render"); }
};

class FrameTest : public ::testing::Test {
protected:
    FrameTest() : backend(testOptions(testData("core"))) { registerProbe(world()); }
    World& world() { return backend.world(); }
    // The label is set after add() has returned, so what a probe logs while it is being added
    // still carries the default label "probe". Messages from later steps carry the given one.
    Probe& makeProbe(const std::string& label) {
        Probe* p = world().createObject(label).add<Probe>();
        p->label = label;
        return *p;
    }
    HeadlessBackend backend;
};

TEST_F(FrameTest, StepsRunInTheDocumentedOrder) {
    world().addSystem<SystemProbe>();
    Probe& p = makeProbe("p");
    // The next test leaves this flag alone and finds neither an update nor a late message in its
    // log.
    p.flag = true;
    p.startRoutine("FrameOrder");
    p.callRepeating("Tick", 0.f, 1.f);
    // Capturing starts after the setup, so the messages of creating and enabling the probe stay
    // out of the expected list.
    LogCapture log(world());
    backend.stepFrames(1);
    // The repeating call has a delay of 0 and so fires within this frame, after the updates and
    // the routine that waited for the next frame, but before the late step. The end-of-frame
    // routine comes after rendering.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"system:input", "p:first", "p:update",
                                                    "p:routine next", "p:tick 1", "p:late",
                                                    "system:render", "p:routine end-of-frame"}));
}

TEST_F(FrameTest, CreatedAndEnabledRunAtOnceFirstFrameWaitsForTheFrame) {
    LogCapture log(world());
    world().createObject("p").add<Probe>();
    EXPECT_EQ(log.take(), (std::vector<std::string>{"probe:created", "probe:enabled"}));
    // Two frames, to show that the first-frame step runs in the first and is not repeated in the
    // second.
    backend.stepFrames(2);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"probe:first"}));
}

TEST_F(FrameTest, DisabledComponentStartsWhenFirstEnabled) {
    Probe& p = makeProbe("p");
    p.setEnabled(false);
    // Frames passed while disabled must not use up the first-frame step.
    backend.stepFrames(3);
    EXPECT_FALSE(world().log().contains("p:first"));
    p.setEnabled(true);
    backend.stepFrames(1);
    EXPECT_EQ(world().log().count("p:first"), 1u);
}

// Frame steps from a base class, a class with only an after-all-updates step, one with no
// step at all, and one nobody registered: each runs its own steps, all in creation order.
class Stepper : public Component {
public:
    static void describe(ClassBuilder<Stepper>&) {}
    void onUpdate() override { world().log().info(object().name() + ":update"); }
};
// Declares no step of its own; its update comes from Stepper, which is also named as its base when
// the class is registered.
class InheritsStep : public Stepper {
public:
    static void describe(ClassBuilder<InheritsStep>&) {}
};
class LateOnly : public Component {
public:
    static void describe(ClassBuilder<LateOnly>&) {}
    void onLateUpdate() override { world().log().info(object().name() + ":late"); }
};
// Its only hook runs once, so it must appear in no later frame's log.
class NoSteps : public Component {
public:
    static void describe(ClassBuilder<NoSteps>&) {}
    void onFirstFrame() override { world().log().info(object().name() + ":first"); }
};
// Has no describe() and is never added to the world's types, yet both of its steps are expected to
// run.
class Unregistered : public Component {
public:
    void onUpdate() override { world().log().info(object().name() + ":update"); }
    void onLateUpdate() override { world().log().info(object().name() + ":late"); }
};

TEST_F(FrameTest, EachClassRunsItsOwnStepsInCreationOrderThroughDestructions) {
    world().types().add<Stepper>("Stepper");
    world().types().add<InheritsStep, Stepper>("InheritsStep");
    world().types().add<LateOnly>("LateOnly");
    world().types().add<NoSteps>("NoSteps");
    // The pointer is always null and never read. It only carries a type: decltype(kind) without
    // its pointer is the component class to add.
    const auto make = [&](const std::string& name, auto* kind) {
        SceneObject& o = world().createObject(name);
        o.add<std::remove_pointer_t<decltype(kind)>>();
        return &o;
    };
    SceneObject* a = make("a", static_cast<Unregistered*>(nullptr));
    SceneObject* b = make("b", static_cast<InheritsStep*>(nullptr));
    SceneObject* c = make("c", static_cast<LateOnly*>(nullptr));
    make("d", static_cast<NoSteps*>(nullptr));
    make("e", static_cast<Stepper*>(nullptr));
    SceneObject* f = make("f", static_cast<Unregistered*>(nullptr));
    LogCapture log(world());
    backend.stepFrames(1);
    // The steps run as passes over all objects: d's first-frame step comes before a's update
    // although a is older, and every update is done before the first late step.
    EXPECT_EQ(log.take(), (std::vector<std::string>{"d:first", "a:update", "b:update", "e:update",
                                                    "f:update", "a:late", "c:late", "f:late"}));
    // Destroyed at the first, last and middle places of each list, a frame apart: what is
    // left moves up and keeps its order.
    const auto destroyThenTwoFrames = [&](std::vector<SceneObject*> doomed) {
        for (SceneObject* o : doomed)
            o->destroy();
        backend.stepFrames(1);
        // Destruction waits for the end of the frame, so the first frame may still run steps of
        // the doomed objects. Dropping its messages leaves only the second frame to compare.
        log.skip();
        backend.stepFrames(1);
        return log.take();
    };
    // The update list was a, b, e, f and the late list a, c, f, so this removes the head of both.
    EXPECT_EQ(destroyThenTwoFrames({a}),
              (std::vector<std::string>{"b:update", "e:update", "f:update", "c:late", "f:late"}));
    // Now b heads the update list, while f is the last of both lists.
    EXPECT_EQ(destroyThenTwoFrames({b, f}), (std::vector<std::string>{"e:update", "c:late"}));
    // The new objects join behind those that are left: g updates after e, and h takes its late
    // step after c, which then goes from the front of that list.
    make("g", static_cast<InheritsStep*>(nullptr));
    make("h", static_cast<LateOnly*>(nullptr));
    EXPECT_EQ(destroyThenTwoFrames({c}),
              (std::vector<std::string>{"e:update", "g:update", "h:late"}));
}

// After calm frames, whatever goes live unstarted (an object activated, a component enabled,
// one enabled by another's first-frame step, earlier in creation order) starts that frame.
TEST_F(FrameTest, WhatGoesLiveAfterCalmFramesStartsInThatFrame) {
    Probe& early = makeProbe("early");
    early.setEnabled(false);
    Probe& hidden = makeProbe("hidden");
    hidden.object().setActive(false);
    // These frames let everything that is live get started, so that nothing is waiting when the
    // two probes go live later.
    backend.stepFrames(3);
    LogCapture log(world());
    hidden.object().setActive(true);
    // Drops whatever the activation itself logged, so that the next take shows the frame alone.
    log.skip();
    backend.stepFrames(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"hidden:first"}));
    backend.stepFrames(2);

    class Enabler : public Component {
    public:
        Component* other = nullptr;
        // The probe it enables was created earlier, so a single pass in creation order would
        // already be beyond it. Its first-frame step must still come within this frame.
        void onFirstFrame() override { other->setEnabled(true); }
    };
    // The pointer has to be set before the next frame, as the first-frame step uses it unchecked.
    world().createObject("enabler").add<Enabler>()->other = &early;
    log.skip();
    backend.stepFrames(1);
    EXPECT_EQ(log.take(), (std::vector<std::string>{"early:enabled", "early:first"}));
}

// A wait in seconds and the number of frames, at 60 a second, after which the routine must go on.
struct WaitCase {
    float seconds;
    int framesLater;
};

class SecondsWait : public FrameTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SecondsWait, ResumesAtTheFirstFrameWhoseClockPassedTheWait) {
    // Starting at frame 5 instead of 0 shows that the wait is measured from the routine's start
    // and not from the world's.
    backend.stepFrames(5);
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSeconds", GetParam().seconds);
    backend.stepFrames(GetParam().framesLater + 2);
    // The message carries the frame number. A wait of 0.02 s is longer than one frame of 16.7 ms
    // but shorter than two, so it resumes at 5 + 2 = 7. A wait of 0 still takes one frame.
    const std::string expected = "p:resumed " + std::to_string(5 + GetParam().framesLater);
    EXPECT_TRUE(world().log().contains(expected)) << expected;
}

INSTANTIATE_TEST_SUITE_P(At60Fps, SecondsWait,
                         ::testing::Values(WaitCase{0.02f, 2}, WaitCase{0.05f, 3}, WaitCase{0.f, 1},
                                           WaitCase{0.5f, 30}, WaitCase{1.f, 60},
                                           WaitCase{2.f, 120}),
                         [](const auto& info) {
                             char text[32];
                             // %g writes 0.02f as 0.02 without the float's stray digits. The text
                             // must then become an identifier, as a test's name may not contain a
                             // point.
                             std::snprintf(text, sizeof text, "%gs", info.param.seconds);
                             return identifierOf(text);
                         });

TEST_F(FrameTest, TenStepsOfTwoHundredthsLastTwentyFrames) {
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSteps");
    // Each wait of 0.02 s is rounded up to two whole frames, so ten take 20 frames and not the 12
    // that 0.2 s would fill. Five frames are to spare.
    backend.stepFrames(25);
    EXPECT_TRUE(world().log().contains("p:steps start 0"));
    EXPECT_TRUE(world().log().contains("p:steps end 20"));
}

TEST_F(FrameTest, ALongFrameCountsForAQuarterSecondAndABadOneForNothing) {
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSeconds", 1.f);
    struct Frame {
        float seconds;
        float counted;
    };
    // Lengths above a quarter second, infinity included, are cut to 0.25; negative ones and NaN
    // count as 0. Together the six frames count 0.25 + 0.25 + 0.1 + 0 + 0 + 0.25 = 0.85 s, just
    // short of the wait of 1 s.
    for (const Frame f :
         {Frame{600.f, 0.25f}, Frame{0.25f, 0.25f}, Frame{0.1f, 0.1f}, Frame{-1.f, 0.f},
          Frame{std::nanf(""), 0.f}, Frame{std::numeric_limits<float>::infinity(), 0.25f}}) {
        const double before = world().clock().time;
        backend.host().frame(f.seconds);  // a tab back from the background, a clock gone wrong
        EXPECT_EQ(world().clock().unscaledDeltaTime, f.counted) << f.seconds;
        // The difference of two running totals carries rounding, so it is compared approximately,
        // while the frame's own length above must match exactly.
        EXPECT_FLOAT_EQ(static_cast<float>(world().clock().time - before), f.counted) << f.seconds;
    }
    EXPECT_FALSE(world().log().contains("p:resumed 6")) << "0.85 s have passed, not minutes";
    // Brings the total to 1.1 s, so the routine resumes in this seventh frame.
    backend.host().frame(0.25f);
    EXPECT_TRUE(world().log().contains("p:resumed 7"));
}

TEST_F(FrameTest, RoutinesStopByNameOrAllAtOnce) {
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSeconds", 0.1f);
    p.startRoutine("WaitSteps");
    // A copy of the handle to the WaitSeconds routine, which still watches that one although
    // WaitSteps has started since. It does not keep the routine's frame alive.
    const auto waitFrame = p.routineAlive;
    p.stopRoutine("WaitSeconds");
    EXPECT_TRUE(waitFrame.expired()) << "a stopped routine's frame is released";
    EXPECT_TRUE(p.isRunning("WaitSteps"));
    p.stopAllRoutines();
    // Long enough for both to have ended had they gone on: 0.1 s is 6 frames, the ten steps take
    // 20.
    backend.stepFrames(30);
    EXPECT_FALSE(world().log().contains("p:resumed 6"));
    EXPECT_FALSE(world().log().contains("p:steps end 20"));
}

TEST_F(FrameTest, ARoutineAwaitingAnotherGoesOnTheFrameTheInnerOneEnds) {
    Probe& p = makeProbe("p");
    p.startRoutine("Outer");
    backend.stepFrames(5);
    EXPECT_TRUE(world().log().contains("p:outer start 0"));
    EXPECT_TRUE(world().log().contains("p:inner end 3"));
    // The same frame number as the inner end: handing control back to the outer routine costs no
    // extra frame.
    EXPECT_TRUE(world().log().contains("p:outer end 3"));
}

TEST_F(FrameTest, StoppingTheOuterRoutineStopsTheOneItAwaits) {
    Probe& p = makeProbe("p");
    p.startRoutine("Outer");
    const auto inner = p.routineAlive;
    p.stopRoutine("Outer");
    EXPECT_TRUE(inner.expired());
    // Runs past frame 3, where both routines end in the test before when nobody stops them.
    backend.stepFrames(5);
    EXPECT_FALSE(world().log().contains("p:inner end 3"));
    EXPECT_FALSE(world().log().contains("p:outer end 3"));
}

TEST_F(FrameTest, RoutineEndsWithItsObject) {
    Probe& p = makeProbe("p");
    p.startRoutine("WaitSeconds", 0.1f);
    const auto frame = p.routineAlive;
    p.object().destroy();
    EXPECT_FALSE(frame.expired()) << "destruction waits for the end of the frame";
    backend.stepFrames(1);
    EXPECT_TRUE(frame.expired());
    // Goes well past frame 6, when a wait of 0.1 s would have resumed.
    backend.stepFrames(10);
    EXPECT_EQ(world().log().count("p:destroyed"), 1u);
    EXPECT_FALSE(world().log().contains("p:resumed 6"));
}

TEST_F(FrameTest, DeactivatingAnObjectStopsItsRoutines) {
    Probe& p = makeProbe("p");
    p.startRoutine("Forever");
    const auto frame = p.routineAlive;
    p.object().setActive(false);
    // Checked without stepping a frame: unlike destruction, deactivation releases the routine at
    // once.
    EXPECT_TRUE(frame.expired());
    EXPECT_FALSE(p.startRoutine("Forever")) << "an inactive object starts no routine";
}

TEST_F(FrameTest, RepeatingTimedCallFiresAtOnceThenEverySecondUntilCancelled) {
    Probe& p = makeProbe("p");
    p.tickOnStart = true;  // registered in the first-frame step, as the level timer does
    // The calls come 60 frames apart, at frames 1, 61 and 121, so the last one falls in the final
    // frame stepped.
    backend.stepFrames(121);
    EXPECT_TRUE(world().log().contains("p:tick 1")) << "at once, in the same frame";
    EXPECT_TRUE(world().log().contains("p:tick 61"));
    EXPECT_TRUE(world().log().contains("p:tick 121"));
    EXPECT_EQ(world().log().count("p:tick 2"), 0u);
    p.cancelCall("Tick");
    // The next call was due at frame 181; these frames run to 241.
    backend.stepFrames(120);
    EXPECT_FALSE(world().log().contains("p:tick 181"));
}

TEST_F(FrameTest, AOneShotTimedCallFiresOnceAfterItsDelayAndIsPendingUntilThen) {
    Probe& p = makeProbe("p");
    backend.stepFrames(1);
    ASSERT_TRUE(p.callLater("Ping", 0.5f));
    EXPECT_TRUE(p.isCallPending("Ping"));
    EXPECT_FALSE(p.isCallPending("Tick"));
    // Half a second is 30 frames, so the call must still be waiting after 29 and fire in the next.
    backend.stepFrames(29);
    EXPECT_FALSE(world().log().contains("p:ping")) << "not before half a second";
    backend.stepFrames(1);
    EXPECT_EQ(world().log().count("p:ping"), 1u);
    EXPECT_FALSE(p.isCallPending("Ping"));
    backend.stepFrames(120);
    EXPECT_EQ(world().log().count("p:ping"), 1u) << "once only";
}

TEST_F(FrameTest, CancellingAllTimedCallsStopsOneShotAndRepeatingCallsOfThatComponentOnly) {
    Probe& p = makeProbe("p");
    Probe& other = makeProbe("other");
    backend.stepFrames(1);
    p.callLater("Ping", 0.2f);
    p.callRepeating("Tick", 0.1f, 0.1f);
    // The same call name and delay on another component, to show that cancelling goes by component
    // and not by name alone.
    other.callLater("Ping", 0.2f);
    p.cancelAllCalls();
    EXPECT_FALSE(p.isCallPending("Ping"));
    EXPECT_FALSE(p.isCallPending("Tick"));
    EXPECT_TRUE(other.isCallPending("Ping"));
    LogCapture log(world());
    // The cancelled calls were due after 12 and 6 frames, so 60 would show them several times
    // over.
    backend.stepFrames(60);
    EXPECT_EQ(log.texts(), (std::vector<std::string>{"other:ping"}));
}

TEST_F(FrameTest, StoppingARoutineFromInsideAnotherIsSafe) {
    Probe& a = makeProbe("a");
    Probe& b = makeProbe("b");
    a.startRoutine("Forever");
    struct Stopper : Component {
        Probe* victim = nullptr;
        // Runs every frame, so after the first it stops routines on a probe that has none left.
        // That must do no harm, nor disturb the routine that b is waiting in.
        void onUpdate() override { victim->stopAllRoutines(); }
    };
    auto* s = world().createObject("s").add<Stopper>();
    s->victim = &a;
    b.startRoutine("WaitSteps");
    backend.stepFrames(25);
    EXPECT_TRUE(a.routineAlive.expired());
    EXPECT_TRUE(world().log().contains("b:steps end 20"));
}

}  // namespace
}  // namespace tn::test

namespace tn::test {
namespace {

TEST(HostPreferences, GoingToTheBackgroundOrQuittingWritesWhatWasStored) {
    TempDir dir;
    HeadlessOptions o = testOptions(testData("core"));
    o.preferencePath = dir.file("prefs.json");
    HeadlessBackend backend(o);
    Preferences& prefs = backend.preferences();
    // Reads the file through a new object each time, so a value that is only in the memory of
    // prefs is not seen. A missing key gives -1, which no step here stores.
    auto onDisk = [&] {
        Preferences reader(std::make_unique<FilePreferenceStorage>(dir.file("prefs.json")));
        reader.load([](const std::string&) {});
        return reader.getInt("LastLevel", -1);
    };
    prefs.setInt("LastLevel", 3);
    backend.host().pause();
    EXPECT_EQ(onDisk(), 3);
    // Stored before resume(), so that there is an unwritten value which coming back could wrongly
    // write.
    prefs.setInt("LastLevel", 4);
    backend.host().resume();
    EXPECT_EQ(onDisk(), 3) << "coming back writes nothing";
    backend.host().quit();
    EXPECT_EQ(onDisk(), 4);
}

}  // namespace
}  // namespace tn::test
