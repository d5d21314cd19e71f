// The level timer: the display, the blink and the countdown sound in the last ten seconds, the
// paused clock, the time-out held back while a tool is cleaning, and StopTimer.

#include "room/room_scene_fixture.h"

namespace tn::test {
namespace {

// Steps a headless room through time and reads the timer as the player meets it: the HUD text, the
// animator flag behind the blink, the countdown sound and the failed-level pop-up. Tests that need
// a late moment enter the room first and only then overwrite GameData::TimeLeft, because entering
// gives the room its own time. The formatting of the display is checked apart from any room, on a
// small table of seconds and texts.
struct Shown {
    int seconds;
    const char* text;
};

class TimeDisplay : public ::testing::TestWithParam<Shown> {};

TEST_P(TimeDisplay, MinutesAndTwoDigitSeconds) {
    EXPECT_EQ(GameTimer::FormatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Times, TimeDisplay,
                         ::testing::Values(Shown{285, "4:45"}, Shown{65, "1:05"}, Shown{60, "1:00"},
                                           Shown{9, "0:09"}, Shown{0, "0:00"}),
                         [](const auto& info) { return "s" + std::to_string(info.param.seconds); });

class GameTimerTest : public RoomSceneTest {
protected:
    bool blinking() {
        return at("Canvas/HUD/Timer/TimeLeft").get<Animator>()->getBool("bTimerBlink");
    }
    bool ticking() { return playing(&SoundManager::timeCountdown); }
    std::string shown() { return text("Canvas/HUD/Timer/TimeLeft"); }
};

TEST_F(GameTimerTest, CountsDownOnceASecondOncePlayHasStarted) {
    enter(1);
    EXPECT_EQ(shown(), "4:45");
    // Only one second is gone after 2.05 s, from 285 to 284, because the clock waits for play to
    // start. The odd 0.05 s keeps each check a little past the tick instead of right on it.
    backend.stepSeconds(2.05f);
    EXPECT_EQ(shown(), "4:44");
    backend.stepSeconds(1.f);
    EXPECT_EQ(shown(), "4:43");
    EXPECT_EQ(GameData::TimeLeft, 283);
    EXPECT_TRUE(backend.screenNeverSleeps()) << "the screen stays on while the clock runs";
}

TEST_F(GameTimerTest, EveryRoomShowsItsOwnTimeFromItsFirstFrame) {
    for (int room = 1; room <= 8; ++room) {
        // The game's statics outlive a room, so they are cleared before the next one is entered in
        // the same test.
        resetGameStatics();
        enter(room);
        EXPECT_EQ(shown(), GameTimer::FormatTime(GameData::TimeLeft)) << "room " << room;
    }
}

TEST_F(GameTimerTest, TheVideoForMoreTimeIsLookedForWhenTheClockShowsThreeSeconds) {
    enterAndPlay(1);
    GameData::TimeLeft = 6;
    ASSERT_TRUE(waitFor([this] { return shown() == "0:04"; }, 3.f));
    EXPECT_EQ(count(logged(), "test10s"), 0);
    ASSERT_TRUE(waitFor([this] { return shown() == "0:03"; }, 1.5f));
    EXPECT_EQ(count(logged(), "test10s"), 1);
}

TEST_F(GameTimerTest, TheLastTenSecondsBlinkAndTickThenBothStopAtZero) {
    enterAndPlay(1);
    GameData::TimeLeft = 12;
    backend.stepSeconds(1.f);
    EXPECT_EQ(shown(), "0:11");
    EXPECT_FALSE(blinking());
    EXPECT_FALSE(ticking());
    backend.stepSeconds(1.f);
    EXPECT_EQ(shown(), "0:10");
    EXPECT_TRUE(blinking());
    EXPECT_TRUE(ticking());
    backend.stepSeconds(10.f);
    EXPECT_EQ(shown(), "0:00");
    EXPECT_FALSE(blinking());
    EXPECT_FALSE(ticking());
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
}

TEST_F(GameTimerTest, PausedTheTimeStaysButTheLastSecondsKeepBlinkingAndTicking) {
    enterAndPlay(1);
    // Five is already inside the blinking range, so the ticks under the pause must still run the
    // blink and the sound while taking nothing off.
    GameData::TimeLeft = 5;
    tap("Canvas/HUD/ButtonPause");
    ASSERT_TRUE(RoomScene::bPause);
    backend.stepSeconds(3.f);
    EXPECT_EQ(GameData::TimeLeft, 5);
    EXPECT_EQ(shown(), "0:05");
    EXPECT_TRUE(blinking());
    EXPECT_TRUE(heardWithin(&SoundManager::timeCountdown, 1.f)) << "requested at every tick";
    EXPECT_EQ(GameData::TimeLeft, 5);
}

TEST_F(GameTimerTest, TimeRunningOutWhileAToolCleansWaitsUntilItsTaskIsCounted) {
    enterAndPlay(1);
    GameData::TimeLeft = 1;
    dragTo(tool(1).object(), item("Cobweb").object().position());
    ASSERT_TRUE(CleaningTool::bCleaning);
    forget();
    // The wait ends when the flag is first seen, so a task count of 1 at that point shows the
    // order: the task first, then the time-out.
    ASSERT_TRUE(waitFor([] { return GameData::bOutOfTime; }, 5.f));
    EXPECT_EQ(GameData::CompletedTasks, 1) << "the wiped cobweb counts before the time-out";
    EXPECT_FALSE(CleaningTool::bCleaning);
    EXPECT_FALSE(Item::bCleaning);
    backend.stepFrames(1);
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
}

TEST_F(GameTimerTest, AnItemStillTidyingHoldsTheTimeOutBackToo) {
    enterAndPlay(1);  // the next tick is a second after the last, 0.95 s from now
    GameData::TimeLeft = 1;
    // The picture is tapped at 0.65 s and is busy for 0.75 s, until about 1.40 s. The tick at 0.95
    // s falls inside that, so at 1.00 s the display reads zero without a time-out, and one more
    // second passes the end of the tidying.
    backend.stepSeconds(0.65f);
    tap(item("Picture1").object());  // it turns for a quarter second, then rests half a second
    ASSERT_TRUE(Item::bCleaning);
    ASSERT_FALSE(CleaningTool::bCleaning);
    backend.stepSeconds(0.35f);
    EXPECT_EQ(shown(), "0:00");
    EXPECT_FALSE(GameData::bOutOfTime) << "held back while the picture still moves";
    backend.stepSeconds(1.f);
    EXPECT_TRUE(GameData::bOutOfTime);
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
}

TEST_F(GameTimerTest, StopTimerFreezesTheDisplayWithoutBlinkOrTick) {
    enterAndPlay(1);
    GameData::TimeLeft = 8;
    backend.stepSeconds(1.f);
    ASSERT_TRUE(blinking());
    // Sent at 0:07 with the blink already on, so stopping has to clear the effects as well as hold
    // the time.
    world().sendMessage(*world().mainCameraObject(), "StopTimer");
    backend.stepSeconds(3.f);
    EXPECT_EQ(shown(), "0:07");
    EXPECT_EQ(GameData::TimeLeft, 7);
    EXPECT_FALSE(blinking());
    EXPECT_FALSE(ticking());
}

}  // namespace
}  // namespace tn::test
