// Animators driven by controllers from data: transitions, events, tracks and states by name.

#include <gtest/gtest.h>

#include "anim/anim_probes.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"

namespace tn::test {
namespace {

// Each test gets its own headless world with the AnimHall scene; door and panel are borrowed from
// that world.
class AnimatorTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the log capture already listens while the scene
    // loads. The probe types have to be registered first because objects in the scene use them.
    // ASSERT macros do not compile in a constructor, so a failed load is reported with EXPECT.
    AnimatorTest() : backend(options()) {
        registerAnimProbes(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("AnimHall", &error)) << error;
        door = world().find("Door")->get<Animator>();
        panel = world().find("Door/Panel");
    }
    static HeadlessOptions options() {
        HeadlessOptions o = testOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("anim")};
        return o;
    }
    World& world() { return backend.world(); }
    uint64_t frame() { return world().clock().frameCount; }
    // Log lines that contain the text.
    size_t logged(const std::string& text) { return log.countContaining(text); }
    std::string at(const std::string& what, uint64_t f) { return what + " @" + std::to_string(f); }
    // Unlocks the door and opens it; returns the frame in which Opening was entered.
    uint64_t open() {
        // Both conditions are set before the step, so one update takes the transition. The frame
        // count read afterwards is the zero point for event times.
        door->setBool("bLocked", false);
        door->setTrigger("tOpen");
        backend.stepFrames(1);
        EXPECT_EQ(door->currentStateName(), "Opening");
        return frame();
    }

    // log is constructed from the world, so backend must stay declared above it.
    HeadlessBackend backend;
    LogCapture log{world()};
    Animator* door = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(AnimatorTest, TriggerOpensAndEventsFireOnceAtTheirMoments) {
    ASSERT_NE(door, nullptr);
    door->setTrigger("tOpen");
    // A trigger that no transition can take stays set; open() later lifts the lock and its step
    // consumes the trigger.
    backend.stepFrames(3);
    EXPECT_EQ(door->currentStateName(), "Closed") << "the transition also needs bLocked false";
    EXPECT_TRUE(door->isTriggerSet("tOpen"));

    const uint64_t entered = open();
    EXPECT_FALSE(door->isTriggerSet("tOpen")) << "taken triggers are consumed";
    // Opening lasts 0.5 s, which is 30 frames: after 29 it must still run, and the next one fires
    // Opened and leaves the state.
    backend.stepFrames(29);
    EXPECT_EQ(door->currentStateName(), "Opening");
    EXPECT_EQ(logged("Opened"), 0u);
    backend.stepFrames(1);
    EXPECT_EQ(door->currentStateName(), "Open") << "the end-of-state transition";
    // Another second of running shows that neither event fires again after its state has been
    // left.
    backend.stepFrames(60);
    // 0.25 s at 60 frames a second is 15 frames after the state began, its end 30.
    EXPECT_EQ(logged(at("Halfway 7", entered + 15)), 1u);
    EXPECT_EQ(logged("Halfway"), 1u);
    EXPECT_EQ(logged(at("Opened", entered + 30)), 1u);
    EXPECT_EQ(logged("Opened"), 1u);
}

// A trigger set before its state is reached stays pending, can be withdrawn, and does not add up
// when set repeatedly.
TEST_F(AnimatorTest, PendingTriggersWaitForAStateThatUsesThem) {
    struct Case {
        const char* what;
        void (*before)(Animator&);
        const char* stateAfterOpening;
    };
    const Case cases[] = {
        {"a trigger set earlier closes the door once it is open",
         [](Animator& a) { a.setTrigger("tClose"); }, "Closing"},
        {"a reset trigger is forgotten",
         [](Animator& a) {
             a.setTrigger("tClose");
             a.resetTrigger("tClose");
         },
         "Open"},
        {"setting a trigger twice opens once", [](Animator& a) { a.setTrigger("tOpen"); }, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one door, so each starts by forcing it back to Closed.
        door->play("Closed");
        backend.stepFrames(1);
        c.before(*door);
        backend.stepFrames(2);
        // In the third case before() has already set tOpen, so this sets it a second time.
        open();
        // Opening takes 30 frames; the extra one lets Open act on a waiting tClose.
        backend.stepFrames(31);
        EXPECT_EQ(door->currentStateName(), c.stateAfterOpening);
        // A trigger that nothing took would stay set and leak into the next case.
        door->resetTrigger("tClose");
        door->resetTrigger("tOpen");
    }
}

TEST_F(AnimatorTest, AnyStateTriggerRestartsItsStateAndFiresItsStartEvent) {
    door->setTrigger("tKnock");
    backend.stepFrames(1);
    EXPECT_EQ(door->currentStateName(), "Knock");
    EXPECT_EQ(logged(at("Knocked", frame())), 1u) << "an event at 0 fires on entering";
    // Six frames are 0.1 s. The state must be well under way here, or the restart below could not
    // be told from a state that had barely begun.
    backend.stepFrames(6);
    EXPECT_GT(door->normalizedTime(), 0.4f);
    door->setTrigger("tKnock");
    backend.stepFrames(1);
    EXPECT_EQ(door->currentStateName(), "Knock");
    EXPECT_FLOAT_EQ(door->normalizedTime(), 0.f);
    EXPECT_EQ(logged("Knocked"), 2u);
    backend.stepFrames(12);
    EXPECT_EQ(door->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, BoolsDriveTheSecondLayerAndLoopingEventsRepeat) {
    SceneObject* bulb = world().find("Door/Lamp")->findChild("Bulb");
    Swatch* lamp = world().find("Door/Lamp")->get<Swatch>();
    EXPECT_FALSE(bulb->activeFlag()) << "the default state's pose is written at start";
    EXPECT_FLOAT_EQ(lamp->color.a, 0.25f);

    door->setBool("bLit", true);
    EXPECT_TRUE(door->getBool("bLit"));
    backend.stepFrames(1);
    const uint64_t lit = frame();
    EXPECT_EQ(door->currentStateName(1), "Lit");
    EXPECT_EQ(door->currentStateName(0), "Closed") << "layers run on their own";
    EXPECT_TRUE(bulb->activeFlag());
    EXPECT_FLOAT_EQ(lamp->color.a, 0.5f);
    EXPECT_FLOAT_EQ(lamp->color.b, 0.6f) << "alpha leaves the colour as it is";
    // 15 frames are 0.25 s, half of the 0.5 s loop, in which alpha rises from 0.5 to 0.75.
    backend.stepFrames(15);
    EXPECT_NEAR(lamp->color.a, 0.75f, 1e-4f);
    backend.stepFrames(45);
    // A 0.5 s loop with an event at 0: on entering, then every cycle.
    EXPECT_EQ(logged(at("Flicker", lit)), 1u);
    EXPECT_EQ(logged(at("Flicker", lit + 30)), 1u);
    EXPECT_EQ(logged(at("Flicker", lit + 60)), 1u);
    // 15 + 45 frames make two full cycles, so the events fall at 0, 30 and 60; the total rules out
    // extra ones in between.
    EXPECT_EQ(logged("Flicker"), 3u);

    door->setBool("bLit", false);
    backend.stepFrames(1);
    EXPECT_EQ(door->currentStateName(1), "Dark");
    EXPECT_FALSE(bulb->activeFlag());
}

TEST_F(AnimatorTest, TransformTracksActOnThePoseTheTargetStartedWith) {
    // Panel starts at (1, 1), turned 10 degrees, at scale 0.5.
    open();
    // Half of Opening's 30 frames have passed, so the animated values are midway: x between 1 and
    // 3, scale between 0.5 and 1, rotation between 10 and 100 degrees.
    backend.stepFrames(15);
    EXPECT_NEAR(panel->localPosition().x, 2.f, 1e-4f);
    EXPECT_NEAR(panel->localPosition().y, 1.f, 1e-4f);
    EXPECT_NEAR(panel->localScale().x, 0.75f, 1e-4f);
    EXPECT_NEAR(panel->localScale().y, 0.75f, 1e-4f) << "a number scales x and y";
    EXPECT_NEAR(panel->localRotation(), 55.f, 1e-3f);
    // This is 35 frames after entering, so Open has run for five frames and a reset on leaving
    // Opening would show.
    backend.stepFrames(20);
    EXPECT_EQ(door->currentStateName(), "Open");
    EXPECT_NEAR(panel->localPosition().x, 3.f, 1e-4f);
    EXPECT_NEAR(panel->localScale().x, 1.f, 1e-4f)
        << "the end pose, kept where the next state does not animate";
    EXPECT_NEAR(panel->localRotation(), 100.f, 1e-3f);
}

TEST_F(AnimatorTest, PlayByNameStartsAStateWithItsLength) {
    EXPECT_TRUE(door->play("Closing"));
    EXPECT_EQ(door->currentStateName(), "Closing");
    EXPECT_FLOAT_EQ(door->currentStateLength(), 0.4f);
    backend.stepFrames(1);
    EXPECT_FLOAT_EQ(door->normalizedTime(), 0.f) << "its clock starts in the next update";
    // 12 frames are 0.2 s of the 0.4 s state, hence 0.5.
    backend.stepFrames(12);
    EXPECT_NEAR(door->normalizedTime(), 0.5f, 1e-4f);
    // The frame where the clock stood at 0, one step after play(); the event at the end is due 24
    // frames later.
    const uint64_t started = frame() - 12;
    backend.stepFrames(12);
    // An event at the very end of a non-looping state, then its end transition.
    EXPECT_EQ(logged(at("Shut bye", started + 24)), 1u);
    EXPECT_EQ(door->currentStateName(), "Closed");
    EXPECT_FLOAT_EQ(door->currentStateLength(), 1.f) << "the default length";

    EXPECT_TRUE(door->play("Lit", 1));
    EXPECT_EQ(door->currentStateName(1), "Lit");
    // An unknown state is refused and logged. A layer out of range is refused too and reads as an
    // empty state name. Neither disturbs the running state.
    EXPECT_FALSE(door->play("Nowhere"));
    EXPECT_EQ(logged("no state 'Nowhere' in layer 0"), 1u);
    EXPECT_FALSE(door->play("Open", 5));
    EXPECT_EQ(door->currentStateName(5), "");
    EXPECT_EQ(door->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, ClocksRunOnScaledGameTime) {
    world().setTimeScale(0.5f);
    door->play("Closing");
    // One frame starts the clock; the next 24 advance it by 24 / 60 * 0.5 = 0.2 s, half of the 0.4
    // s length.
    backend.stepFrames(1 + 24);
    EXPECT_NEAR(door->normalizedTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ReactivatingStartsOverFromTheDefaults) {
    open();
    door->setBool("bLit", true);
    // Ten frames into Opening the panel has left its first pose, so taking the start pose again on
    // activation would shift later offsets.
    backend.stepFrames(10);
    SceneObject& self = door->object();
    self.setActive(false);
    backend.stepFrames(5);
    // The checks follow without a step, so the reset has to happen within setActive().
    self.setActive(true);
    EXPECT_EQ(door->currentStateName(0), "Closed");
    EXPECT_EQ(door->currentStateName(1), "Dark");
    EXPECT_FALSE(door->getBool("bLit"));
    EXPECT_TRUE(door->getBool("bLocked")) << "a bool declared true starts true";
    EXPECT_NEAR(panel->localPosition().x, 1.f, 1e-4f) << "offsets stay on the first pose";
}

TEST_F(AnimatorTest, UnknownParametersAreLoggedOnceAndIgnored) {
    door->setTrigger("tNope");
    door->setTrigger("tNope");
    // tOpen exists, but as a trigger, so the bool calls treat it as unknown.
    door->setBool("tOpen", true);
    EXPECT_FALSE(door->getBool("tOpen"));
    EXPECT_EQ(logged("has no trigger parameter 'tNope'"), 1u);
    EXPECT_EQ(logged("has no bool parameter 'tOpen'"), 1u);
    backend.stepFrames(2);
    EXPECT_EQ(door->currentStateName(), "Closed");
}

TEST_F(AnimatorTest, PopUpOpensAndClosesThroughItsEvents) {
    SceneObject* pop = nullptr;
    world().forEachObject([&](SceneObject& o) {
        if (o.name() == "Pop") pop = &o;
    });
    ASSERT_NE(pop, nullptr);
    Animator* anim = pop->get<Animator>();
    const CanvasGroup* group = pop->findChild("AnimationHolder")->get<CanvasGroup>();
    const Swatch* holderTint = pop->findChild("AnimationHolder")->get<Swatch>();
    // The second round shows that the panel can open again after its own event switched it off.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pop->setActive(true);
        EXPECT_FLOAT_EQ(group->alpha, 0.f) << "closed until opened";
        anim->setTrigger("tOpen");
        // Clearing the opposite trigger keeps a leftover one from closing the panel as soon as it
        // is open.
        anim->resetTrigger("tClose");
        backend.stepFrames(1);
        const uint64_t opening = frame();
        backend.stepFrames(20);
        EXPECT_EQ(logged(at("MenuOpened", opening + 15)), 1u) << "0.25 s";
        EXPECT_EQ(anim->currentStateName(), "Open");
        EXPECT_FLOAT_EQ(group->alpha, 1.f);
        EXPECT_FLOAT_EQ(holderTint->color.a, 1.f) << "a canvas group takes the alpha";
        anim->setTrigger("tClose");
        anim->resetTrigger("tOpen");
        backend.stepFrames(20);
        // The log capture is not cleared between rounds, so the count grows by one each time.
        EXPECT_EQ(logged("MenuClosed"), static_cast<size_t>(round));
        EXPECT_FALSE(pop->activeFlag()) << "the listener closed the panel on the event";
    }
}

TEST_F(AnimatorTest, ToolStrokesLastTheirLengthAndReturnToIdle) {
    Animator* tool = world().find("Tool")->get<Animator>();
    for (const char* trigger : {"tDusterClean", "tLeftRightClean", "tUpDownClean"}) {
        SCOPED_TRACE(trigger);
        tool->setTrigger(trigger);
        backend.stepFrames(1);
        const float length = tool->currentStateLength();
        EXPECT_NE(tool->currentStateName(), "Idle");
        EXPECT_GE(length, 0.5f);
        EXPECT_LE(length, 0.8f);
        // Stops 0.05 s short of the end, and the 0.1 s below then passes it by as much: a 0.5 s
        // stroke is checked at 0.45 and 0.55 s.
        backend.stepSeconds(length - 0.05f);
        EXPECT_NE(tool->currentStateName(), "Idle");
        backend.stepSeconds(0.1f);
        EXPECT_EQ(tool->currentStateName(), "Idle");
        // Back in Idle, no offset or turn from the stroke may remain.
        EXPECT_NEAR(tool->object().localPosition().x, 0.f, 1e-4f);
        EXPECT_NEAR(tool->object().localRotation(), 0.f, 1e-4f);
    }
}

}  // namespace
}  // namespace tn::test
