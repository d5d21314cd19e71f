// The player's options in a room, played through the pointer: relaxed play without a clock,
// tool tips after a wrong tool, tap to place for things and tools, reduced motion, vibration,
// and the settings pop-up of the more-options menu. Each option off plays the room as ever.

#include <gmock/gmock.h>

#include "engine/input/input_system.h"
#include "engine/physics/overlap.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/room/glow.h"
#include "game/room/tap_to_place.h"
#include "game/room/tool_tip.h"
#include "game/state/player_options.h"
#include "game/ui/escape_button_manager.h"
#include "room/room_scene_fixture.h"

namespace tn::test {
namespace {

const std::string kSettings = "Canvas/PopUps/PopUpSettings";

// Each test builds its own headless game, writes options with `choose`, enters the room and plays
// it by pointer. The helpers look objects up in the live scene, so all but `choose` need the room
// to be loaded.
class RoomOptionsTest : public RoomSceneTest {
protected:
    explicit RoomOptionsTest(HeadlessOptions o = roomSceneOptions())
        : RoomSceneTest(std::move(o)) {}

    // Writes 1 or 0 under the option's key straight into the preferences, past the settings
    // pop-up. Tests call it before entering, so that the room starts with the option, and also in
    // the middle of play.
    void choose(nest::PlayerOption option, bool on) {
        world().preferences().setInt(nest::PlayerOptions::KeyOf(option).name, on ? 1 : 0);
    }
    ToolTip& tipOfBay(int bay) {
        return *at("ToolBar/Bay" + std::to_string(bay) + "/ToolTip").get<ToolTip>();
    }
    bool anyTipLit() { return tipOfBay(1).lit() || tipOfBay(2).lit() || tipOfBay(3).lit(); }
    // The more-options menu's gear, then the settings pop-up is open.
    void openSettings() {
        // The fixed waits let the menu and then the pop-up open before the next step. A failed
        // ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        tap("Canvas/HUD/ButtonMenu");
        backend.stepSeconds(0.4f);
        tap("Canvas/HUD/MoreOptions/ButtonSettings");
        backend.stepSeconds(0.5f);
        ASSERT_TRUE(popUpOpen("PopUpSettings"));
    }
    // A tap toggles the switch rather than setting it: a second call with the same name puts the
    // option back.
    void tapSwitch(const std::string& name) {
        tap(kSettings + "/AnimationHolder/Body/Options/" + name);
        backend.stepFrames(2);
    }
    // A point of the room with nothing to touch or wipe near it.
    Vec3 emptySpot() {
        // Scans a half-unit grid of 14 rows from y 3 down to -3.5 and 24 columns from x -6 to 5.5,
        // and returns the first point whose circle of radius 1 meets no collider on any layer. It
        // reads the colliders as they stand at the call. With no such point the test is marked
        // failed but runs on with the origin.
        for (float y = 3.f; y > -4.f; y -= 0.5f)
            for (float x = -6.f; x < 6.f; x += 0.5f)
                if (overlapCircleAll(world(), {x, y}, 1.f, LayerMask::everything()).empty())
                    return {x, y, 0.f};
        ADD_FAILURE() << "the room has no empty spot";
        return {};
    }
    // Compares identity, not name: the glow must be on this very object. With no active item the
    // answer is false.
    bool glowsOn(const SceneObject& o) {
        const Glow* glow = world().findByName("GLOW")->get<Glow>();
        return glow->ActiveItem.get() == &o;
    }
};

// ------------------------------------------------------------------ relaxed play

// Half an hour of play on a coarser clock: the same routines in fewer frames.
class RelaxedPlayTest : public RoomOptionsTest {
protected:
    RelaxedPlayTest() : RoomOptionsTest(coarse()) {}
    // Static because it runs before the base class is built, and the base needs the finished
    // options. At 30 frames a second, half an hour is 54,000 frames.
    static HeadlessOptions coarse() {
        HeadlessOptions o = roomSceneOptions();
        o.frameTime = 1.f / 30.f;
        return o;
    }
};

TEST_F(RelaxedPlayTest, NoClockNoTimeOutInHalfAnHourAndTheRoomIsStillWon) {
    // Chosen before entering, so the room starts without a clock instead of having a running one
    // stopped.
    choose(nest::PlayerOption::RelaxedPlay, true);
    enterAndPlay(1);
    EXPECT_FALSE(timer().isCallPending("TimerTick")) << "the tick is cancelled, not paused";
    EXPECT_TRUE(timer().enabled());
    EXPECT_FALSE(active("Canvas/HUD/Timer"));
    backend.stepSeconds(30.f * 60.f);
    // 285 is where the clock of room 1 starts. The 1800 seconds just stepped would have run it out
    // several times over, so an untouched value shows that no tick came through.
    EXPECT_EQ(GameData::TimeLeft, 285);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_EQ(MenuManager::activeMenu, "") << "no time offer, no level failed";
    EXPECT_FALSE(timer().lateCheckDone());

    // Playing every task out afterwards shows that the long wait left items and tools working, not
    // merely that nothing failed.
    ASSERT_NO_FATAL_FAILURE(tidyAllBut(0));
    EXPECT_TRUE(waitFor([this] { return popUpOpen("PopUpLevelCompleted"); }, 2.f));
}

TEST_F(RoomOptionsTest, WithoutRelaxedPlayTheClockCountsAndShows) {
    enterAndPlay(1);
    EXPECT_TRUE(active("Canvas/HUD/Timer"));
    EXPECT_TRUE(timer().isCallPending("TimerTick"));
    backend.stepSeconds(3.f);
    EXPECT_LT(GameData::TimeLeft, 285);
}

TEST_F(RoomOptionsTest, TheSettingsOfTheRoomHaltPlayAndRelaxedPlayStopsAndRestartsTheClock) {
    enterAndPlay(1);
    // Lets the clock leave its starting value first, so that the checks below can tell a clock
    // that stands from one that was reset to 285.
    backend.stepSeconds(5.f);
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_TRUE(RoomScene::bPause);
    // The back key acts on the top of this stack. The pop-up must put its own close entry there,
    // and each way of closing must uncover the pause entry again.
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnCloseSettingsClick");
    const int32_t stood = GameData::TimeLeft;
    backend.stepSeconds(3.f);
    EXPECT_EQ(GameData::TimeLeft, stood) << "the clock waits while the settings are open";

    tapSwitch("RelaxedPlay");
    EXPECT_FALSE(active("Canvas/HUD/Timer")) << "gone at once";
    // Closed with the back key this time and with the pop-up's own button further down, since both
    // ways have to lift the pause and clear the stack entry.
    input.back();
    backend.stepSeconds(1.f);
    EXPECT_FALSE(popUpOpen("PopUpSettings"));
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnPauseClick");
    // Play is no longer paused here, so only the option can be holding the clock still during
    // these ten seconds.
    backend.stepSeconds(10.f);
    EXPECT_EQ(GameData::TimeLeft, stood);
    EXPECT_FALSE(timer().isCallPending("TimerTick"));

    // Off again, closed with its own button: the clock shows and counts on from where it stood.
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tapSwitch("RelaxedPlay");
    tap(kSettings + "/AnimationHolder/Body/Buttons/ButtonDone");
    backend.stepSeconds(1.f);
    EXPECT_TRUE(active("Canvas/HUD/Timer"));
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnPauseClick")
        << "its entry does not outlive it";
    backend.stepSeconds(3.f);
    // One second of closing and three of play have passed. With `stood` at 280 the two bounds
    // allow 276 to 279: the clock has moved, but has not caught up on the ten seconds it was off.
    EXPECT_LT(GameData::TimeLeft, stood);
    EXPECT_GT(GameData::TimeLeft, stood - 5);

    // And on once more, once the menu has folded: the clock goes again, as the first time.
    ASSERT_TRUE(waitFor([] { return !RoomScene::bMoreOptionsMenu; }, 3.f));
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tapSwitch("RelaxedPlay");
    EXPECT_FALSE(active("Canvas/HUD/Timer")) << "gone again";
    tap(kSettings + "/AnimationHolder/Body/Buttons/ButtonDone");
    backend.stepSeconds(1.f);
    // Read afresh, because the clock ran between the two visits to the settings and `stood` no
    // longer applies.
    const int32_t again = GameData::TimeLeft;
    backend.stepSeconds(5.f);
    EXPECT_EQ(GameData::TimeLeft, again);
}

// ------------------------------------------------------------------ tool tips

TEST_F(RoomOptionsTest, AWrongToolOnAMarkLightsTheBayOfTheToolThatCleansIt) {
    enterAndPlay(1);
    Item& cobweb = item("Cobweb");
    // The cobweb belongs to tool 1, so dropping tool 3 on it must light bay 1: the tip points at
    // the tool that is needed, not at the one that was used.
    dragTo(tool(3).object(), cobweb.object().position());
    backend.stepFrames(2);
    EXPECT_TRUE(tipOfBay(1).lit()) << "the duster's bay";
    EXPECT_FALSE(tipOfBay(2).lit());
    EXPECT_FALSE(tipOfBay(3).lit());
    EXPECT_TRUE(heardWithin(&SoundManager::error, 0.2f));
    EXPECT_FALSE(cobweb.taskCompleted());
    // Number 0 means that no tool is out. The second drag below needs tool 3 back in its bay.
    EXPECT_TRUE(waitFor([] { return CleaningTool::activeToolNo == 0; }, 2.f)) << "home as ever";
    // Waits for the routine and not for `lit()`, because a blinking tip is also dark between two
    // flashes.
    EXPECT_TRUE(waitFor([this] { return !tipOfBay(1).isRunning("Blink"); }, 2.f))
        << "only for a moment";
    EXPECT_FALSE(anyTipLit());

    // A tool dropped on nothing at all lights nothing.
    dragTo(tool(3).object(), emptySpot());
    backend.stepFrames(2);
    EXPECT_FALSE(anyTipLit());
}

TEST_F(RoomOptionsTest, WithToolTipsOffAWrongToolOnlyBuzzes) {
    // Has to be switched off explicitly: the test above gets its tip without choosing anything, so
    // tips are on by default.
    choose(nest::PlayerOption::ToolTips, false);
    enterAndPlay(1);
    dragTo(tool(3).object(), item("Cobweb").object().position());
    // Looks at every frame of one second, since a single check at the end could miss a short
    // flash.
    for (int f = 0; f < 60; ++f) {
        backend.stepFrames(1);
        ASSERT_FALSE(anyTipLit());
    }
}

// ------------------------------------------------------------------ tap to place

TEST_F(RoomOptionsTest, ATapPicksAThingUpAndATapOnItsPlacePutsItThere) {
    choose(nest::PlayerOption::TapToPlace, true);
    enterAndPlay(1);
    Item& candle = item("Candle");
    const SceneObject& place = *candle.EndPosition.get();
    const Vec3 home = candle.object().position();
    tap(candle.object());
    EXPECT_TRUE(candle.heldByTap());
    EXPECT_EQ(candle.object().get<SpriteRenderer>()->sortingLayerName(), "MOVE") << "lifted";
    backend.stepFrames(1);
    EXPECT_TRUE(glowsOn(candle.object()));
    EXPECT_NEAR(distance(candle.object().position(), home), 0.f, 1e-4f) << "it waits in place";

    // A tap far from its place: the error sound, and it flies back, to be picked up again.
    input.tap(screenOf(emptySpot()));
    EXPECT_TRUE(heardWithin(&SoundManager::error, 0.3f));
    // Both must be false before the candle counts as at rest. The next tap has to find it lying at
    // home, ready to be lifted anew.
    ASSERT_TRUE(waitFor([&] { return !candle.movingBack() && !candle.dragging(); }, 1.f));
    EXPECT_NEAR(distance(candle.object().position(), home), 0.f, 1e-4f);
    EXPECT_FALSE(candle.taskCompleted());

    tap(candle.object());
    input.tap(screenOf(place.position()));
    EXPECT_TRUE(waitFor([] { return GameData::CompletedTasks == 1; }, 1.f));
    // A placed thing becomes a child of its place, so the parent shows where it ended up and not
    // only that a task was counted.
    EXPECT_EQ(candle.object().parent(), &place);
}

TEST_F(RoomOptionsTest, ATapOnAToolThenATapOnItsMarkWipesIt) {
    choose(nest::PlayerOption::TapToPlace, true);
    enterAndPlay(1);
    CleaningTool& sponge = tool(3);
    tap(sponge.object());
    EXPECT_EQ(CleaningTool::activeToolNo, 3);
    EXPECT_EQ(sponge.object().parent(), &at("ToolBar/ActiveTool")) << "out of its bay";
    EXPECT_TRUE(TapToPlace::Of(world())->holding());
    Item& stain = item("Stain");
    input.tap(screenOf(stain.object().position()));
    EXPECT_TRUE(waitFor([] { return GameData::CompletedTasks == 1; }, 3.f));
    // Waited for separately from the task, which may be counted while the sponge is still on its
    // way to the bay.
    EXPECT_TRUE(waitFor([] { return CleaningTool::activeToolNo == 0; }, 3.f)) << "home again";
    EXPECT_FALSE(TapToPlace::Of(world())->holding());
}

TEST_F(RoomOptionsTest, WhatIsInHandGoesBackWhenPlayHalts) {
    choose(nest::PlayerOption::TapToPlace, true);
    enterAndPlay(1);
    Item& sock = item("Sock1");
    const Vec3 home = sock.object().position();
    tap(sock.object());
    ASSERT_TRUE(sock.heldByTap());
    tap("Canvas/HUD/ButtonPause");
    ASSERT_TRUE(waitFor([] { return RoomScene::bPause; }, 0.5f));
    // Checked only once `bPause` is set: the flight home must not stall under the pause, or the
    // sock would hang in mid-air and this wait would fail.
    ASSERT_TRUE(waitFor([&] { return !sock.movingBack() && !sock.dragging(); }, 1.f));
    EXPECT_NEAR(distance(sock.object().position(), home), 0.f, 1e-4f);
    EXPECT_FALSE(sock.heldByTap());
    EXPECT_FALSE(TapToPlace::Of(world())->holding());
}

TEST_F(RoomOptionsTest, WithoutTapToPlaceATapNeitherLiftsAThingNorATool) {
    enterAndPlay(1);
    Item& candle = item("Candle");
    tap(candle.object());
    tap(tool(3).object());
    backend.stepFrames(2);
    EXPECT_FALSE(candle.dragging());
    EXPECT_EQ(CleaningTool::activeToolNo, 0);
    EXPECT_FALSE(TapToPlace::Of(world())->holding());
    // Dragging works as ever.
    dragTo(candle.object(), candle.EndPosition->position());
    EXPECT_TRUE(waitFor([] { return GameData::CompletedTasks == 1; }, 1.f));
}

// ------------------------------------------------------------------ reduced motion

TEST_F(RoomOptionsTest, ReducedMotionFliesTheSparklesFasterAndLightsTheTipSteadily) {
    // Plays the room from the start on each call and counts the frames a sparkle is in flight. The
    // count begins once the flight has started, so the delay before it does not matter, and the
    // cap of 120 turns a flight that never ends into a failed check instead of a hang.
    const auto flightFrames = [this](bool reduced) {
        resetGameStatics();
        choose(nest::PlayerOption::ReducedMotion, reduced);
        enterAndPlay(1);
        tap(item("Picture1").object());
        const ParticlesController& ps =
            *world().findByName("Particles")->get<ParticlesController>();
        EXPECT_TRUE(waitFor([&] { return ps.flying(1); }, 1.f));
        int frames = 0;
        while (ps.flying(1) && frames < 120) {
            backend.stepFrames(1);
            ++frames;
        }
        return frames;
    };
    const int usual = flightFrames(false);
    const int reduced = flightFrames(true);
    // At 60 frames a second, 0.5 s is 30 frames and 0.2 s is 12. The margin of 2 covers where the
    // start and end fall between frames.
    EXPECT_NEAR(usual, 30, 2) << "half a second";
    EXPECT_NEAR(reduced, 12, 2) << "a fifth of one";

    // Relies on the reduced run having come last: its room is still loaded and the option is still
    // on.
    dragTo(tool(3).object(), item("Cobweb").object().position());
    // Counts the first unbroken stretch of light: dark frames before it are skipped and the first
    // dark one after it ends the count. A blinking tip would stop far short of 90, and one that
    // never went out would run past 92.
    int litFrames = 0;
    for (int f = 0; f < 100; ++f) {
        backend.stepFrames(1);
        if (tipOfBay(1).lit())
            ++litFrames;
        else if (litFrames > 0)
            break;
    }
    EXPECT_NEAR(litFrames, 90, 2) << "one steady light of 1.5 s, no blinking";
}

// A wrong drop flies the thing back, a tool dropped on nothing flies home, and a thing put on
// its place flies onto it: each in well under half the frames, and each still arrives.
TEST_F(RoomOptionsTest, ReducedMotionShortensTheFlightsHomeAndOntoThePlace) {
    struct Flight {
        const char* what;
        std::function<bool()> start;  // lets go; false if it could not be started
        std::function<bool()> over;
    };
    // The lambdas look items and tools up on each call, because the room is loaded anew for every
    // run and a kept reference would point into the previous one.
    const Flight flights[] = {
        {"a thing flying back",
         [this] {
             dragTo(item("Candle").object(), emptySpot());
             // Still on its way right after release. Otherwise `over` would hold at once and the
             // count would be 0 for a flight that never took place.
             return item("Candle").movingBack();
         },
         [this] { return !item("Candle").movingBack(); }},
        {"a tool flying home",
         [this] {
             dragTo(tool(3).object(), emptySpot());
             return CleaningTool::activeToolNo == 3;
         },
         [] { return CleaningTool::activeToolNo == 0; }},
        {"a thing flying onto its place",
         [this] {
             dragTo(item("Candle").object(), item("Candle").EndPosition->position());
             // The task is counted on arrival, so a count still at 0 means that the candle is
             // flying.
             return GameData::CompletedTasks == 0;
         },
         [] { return GameData::CompletedTasks == 1; }},
    };
    for (const Flight& flight : flights) {
        const auto framesOf = [&](bool reduced) {
            resetGameStatics();
            choose(nest::PlayerOption::ReducedMotion, reduced);
            enterAndPlay(1);
            EXPECT_TRUE(flight.start()) << flight.what << ": not in flight";
            int frames = 0;
            while (!flight.over() && frames < 120) {
                backend.stepFrames(1);
                ++frames;
            }
            return frames;
        };
        const int usual = framesOf(false);
        const int reduced = framesOf(true);
        // The bounds work together: with a usual flight of 30 frames the reduced one may take 1 to
        // 14. Zero would mean no flight at all, and 120 is the cap of the loop above.
        EXPECT_GT(usual, 15) << flight.what;
        EXPECT_GT(reduced, 0) << flight.what;
        EXPECT_LT(reduced * 2, usual) << flight.what;
        EXPECT_LT(usual, 120) << flight.what << ": never arrived";
    }
}

// The last task wobbles the counter; with reduced motion it pulses as every other task does,
// and the room is won either way.
TEST_F(RoomOptionsTest, ReducedMotionStillShowsTheLastTaskDone) {
    for (const bool reduced : {false, true}) {
        resetGameStatics();
        choose(nest::PlayerOption::ReducedMotion, reduced);
        enterAndPlay(1);
        ASSERT_NO_FATAL_FAILURE(tidyAllBut(0));
        // `tidyAllBut` returns as soon as the last task is counted. One frame lets the animator
        // enter its state, and the name is read before the counter can move on to another.
        backend.stepFrames(1);
        EXPECT_EQ(at("Canvas/HUD/TaskCounter").get<Animator>()->currentStateName(),
                  reduced ? "TaskCompleted" : "AllTasksCompleted")
            << (reduced ? "reduced" : "usual");
        EXPECT_TRUE(waitFor([this] { return popUpOpen("PopUpLevelCompleted"); }, 3.f));
    }
}

TEST_F(RoomOptionsTest, ReducedMotionShowsTheLastSecondsInRedInsteadOfBlinking) {
    choose(nest::PlayerOption::ReducedMotion, true);
    enterAndPlay(1);
    // Sets the clock near its end instead of playing down from 285.
    GameData::TimeLeft = 12;
    backend.stepSeconds(3.f);
    const Animator& blink = *at("Canvas/HUD/Timer/TimeLeft").get<Animator>();
    EXPECT_FALSE(blink.getBool("bTimerBlink"));
    const Color red = at("Canvas/HUD/Timer/TimeLeft").get<Text>()->color;
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_TRUE(playing(&SoundManager::timeCountdown)) << "the ticking goes on";
}

// ------------------------------------------------------------------ larger touch

class LargerTouchTest : public RoomOptionsTest {
protected:
    InputSystem& inputSystem() { return *world().system<InputSystem>(); }
    // The hit may be a child of the thing, which counts as the thing itself. A null hit is a miss.
    bool on(const SceneObject* hit, const SceneObject& o) {
        return hit && (hit == &o || hit->isDescendantOf(o));
    }
    // A screen point `cssPixels` off the thing's edge, beside it, that a fingertip reaches only
    // with the larger touch; asked of the hit test alone, with the option as it is chosen then.
    std::optional<Vec2> besideEdge(const SceneObject& o, float cssPixels) {
        // Walks out from the centre one pixel at a time, to each side in turn, until the mouse,
        // which hits exactly, leaves the thing. From that edge it steps the wanted distance
        // further and asks the touch test with the option off and on. A side where a neighbour
        // takes the hit fails and the next is tried. The option is left off, whatever it was
        // before, so callers must choose it again.
        const Vec2 centre = input.screenPositionOf(o);
        const Vec2 ways[] = {{-1.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
        for (const Vec2 way : ways) {
            Vec2 edge = centre;
            for (int i = 0; i < 2000 && on(inputSystem().hitAt(edge, PointerKind::Mouse), o); ++i)
                edge = edge + way;
            const Vec2 p = edge + way * (cssPixels * world().pixelsPerCssPixel());
            choose(nest::PlayerOption::LargerTouch, false);
            const bool usualMisses = !on(inputSystem().hitAt(p, PointerKind::Touch), o);
            choose(nest::PlayerOption::LargerTouch, true);
            const bool largerTakes = on(inputSystem().hitAt(p, PointerKind::Touch), o);
            choose(nest::PlayerOption::LargerTouch, false);
            if (usualMisses && largerTakes) return p;
        }
        return std::nullopt;
    }
};

TEST_F(LargerTouchTest, AFingertipReachesTwiceAsFarOnlyWithTheOption) {
    enterAndPlay(1);
    const float usual = inputSystem().touchTolerancePixels();
    choose(nest::PlayerOption::LargerTouch, true);
    EXPECT_FLOAT_EQ(inputSystem().touchTolerancePixels(), 2.f * usual);
    choose(nest::PlayerOption::LargerTouch, false);

    const SceneObject& picture = item("Picture1").object();
    // One and a half times the usual reach lies between the usual one and the doubled one, so the
    // option alone decides whether the tap lands.
    const std::optional<Vec2> beside = besideEdge(picture, 1.5f * inputSystem().touchTolerance());
    ASSERT_TRUE(beside) << "no free side of the picture";
    input.setKind(PointerKind::Touch);
    input.tap(*beside);
    // Gives the miss as much time as the hit below gets, so a late count would not pass unseen.
    backend.stepSeconds(0.5f);
    EXPECT_EQ(GameData::CompletedTasks, 0) << "beyond the usual fingertip";

    choose(nest::PlayerOption::LargerTouch, true);
    input.tap(*beside);
    EXPECT_TRUE(waitFor([] { return GameData::CompletedTasks == 1; }, 0.5f)) << "within twice it";

    input.setKind(PointerKind::Mouse);
    const std::optional<Vec2> other = besideEdge(item("Picture2").object(), 1.5f * usual);
    ASSERT_TRUE(other);
    // The search left the option off. It also proved that a larger fingertip would take this
    // point, so a tap that does nothing here can only be due to the pointer being a mouse.
    choose(nest::PlayerOption::LargerTouch, true);
    input.tap(*other);
    backend.stepSeconds(0.5f);
    EXPECT_EQ(GameData::CompletedTasks, 1) << "the mouse still hits exactly";
}

// ------------------------------------------------------------------ vibration

class VibrationTest : public RoomOptionsTest {
protected:
    VibrationTest() : RoomOptionsTest(vibrating()) {}
    // Static for the same reason as `coarse`: the options must be complete before the base class
    // starts the game.
    static HeadlessOptions vibrating() {
        HeadlessOptions o = roomSceneOptions();
        o.vibrates = true;
        return o;
    }
};

TEST_F(VibrationTest, APulseForATaskAndTwoForAWrongDropOnlyWhileChosen) {
    enterAndPlay(1);
    // A task done and a thing dropped wrong, the same kinds of event that must vibrate later on,
    // so the empty list is due to the option and not to a lack of causes.
    tap(item("Picture1").object());
    dragTo(item("Candle").object(), emptySpot());
    backend.stepSeconds(1.f);
    EXPECT_TRUE(backend.vibrations().empty()) << "off until the player chooses it";

    choose(nest::PlayerOption::Vibration, true);
    tap(item("Picture2").object());
    // The second task, as the first picture was counted while vibration was off.
    ASSERT_TRUE(waitFor([] { return GameData::CompletedTasks == 2; }, 1.f));
    dragTo(item("Candle").object(), emptySpot());
    // A second lets the candle get home before the tool is taken up.
    backend.stepSeconds(1.f);
    dragTo(tool(3).object(), emptySpot());
    backend.stepSeconds(1.f);
    // The list is never cleared, so it holds every vibration since the start, in order. A task
    // gives one pulse of 25; a wrong drop gives two of 40 with a gap of 70. The tool dropped on
    // nothing vibrates too, although it lights no tip.
    EXPECT_THAT(backend.vibrations(),
                ::testing::ElementsAre(std::vector<int>{25}, std::vector<int>{40, 70, 40},
                                       std::vector<int>{40, 70, 40}))
        << "a task, a thing dropped wrong, a tool dropped on no mark";
}

}  // namespace
}  // namespace tn::test
