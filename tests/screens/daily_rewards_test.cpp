// The daily reward calendar on the home screen: which day a visit brings by the dates of this
// visit and the last, the coin counter, collecting twice or on day 6, and the visit stored when
// the game goes to the background or quits.

#include "game/ui/daily_rewards.h"
#include "backends/headless/fixed_local_clock.h"
#include "engine/anim/animator.h"
#include "engine/platform/date_time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/screens_fixture.h"

namespace tn::test {
namespace {

// Each test stores a last visit and a reward day, sets the local clock, and then loads the home
// scene. The calendar's decision is read back from the preferences, the static
// DailyRewards::LevelReward and the animator states of the pop-up and its tiles. Stored values and
// clock must be set before visitHome(), because the check has already run when it returns.
// Collecting goes through the pop-up's button, after which game time has to be played for the
// counting, the storing and the departure to happen.
const std::string kPopUp = "Canvas/DailyReward";

class DailyRewardsTest : public ScreenTest {
protected:
    using ScreenTest::ScreenTest;
    // The last visit and the reward day reached, as stored.
    void lastVisit(const std::string& when, int day) {
        // The text is stored as given and not formatted from a date, so a test can also store
        // something unreadable such as "yesterday".
        prefs().setString("VremeQuit", when);
        prefs().setInt("LevelReward", day);
    }
    void today(DateTime t) { backend.localClock().set(t); }
    // Two frames have run when this returns, one in show() and one here. Calling it while Home is
    // already showing loads the scene again and so makes another visit, which the looping tests
    // rely on.
    void visitHome() {
        show("Home");
        backend.stepFrames(1);
    }
    SceneObject& popUp() { return *world().find("Canvas")->findChild("DailyReward"); }
    std::string popUpState() { return popUp().get<Animator>()->currentStateName(); }
    // A pop-up that is arriving or departing still counts as shown; only the "Hidden" state does
    // not.
    bool shown() { return popUpState() != "Hidden"; }
    DailyRewards& calendar() { return *popUp().get<DailyRewards>(); }
    std::string counter() {
        return popUp()
            .findChild("AnimationHolder/Body/CoinsHolder/AnimationHolder/Text")
            ->get<Text>()
            ->text;
    }
    SceneObject& tile(int day) {
        return *popUp().findChild("AnimationHolder/Body/Days/Day" + std::to_string(day));
    }
    // A tile counts as marked when its picture is tinted white; with any other colour it counts as
    // unmarked.
    bool marked(int day) {
        return tile(day).findChild("Image")->get<Image>()->color == Color::white();
    }
    void tapCollect() { tap(kPopUp + "/AnimationHolder/Body/ButtonCollect"); }
};

TEST_F(DailyRewardsTest, TheFirstRunOnlyStartsTheCalendar) {
    today({2026, 3, 14, 9, 0, 0});
    visitHome();
    // The fallback of -1 tells a stored 0 from a missing key, so this proves that the first visit
    // wrote the day.
    EXPECT_EQ(prefs().getInt("LevelReward", -1), 0);
    EXPECT_FALSE(prefs().hasKey("VremeQuit"));
    EXPECT_FALSE(shown());
    EXPECT_EQ(counter(), "0");
}

struct Visit {
    const char* name;
    const char* last;  // the stored visit, en-US
    int reached;       // the stored reward day
    DateTime now;
    int day;  // the reward day this visit brings; 0: nothing happens
};

class DailyVisitTest : public DailyRewardsTest, public ::testing::WithParamInterface<Visit> {};

TEST_P(DailyVisitTest, BringsTheDayTheCalendarSays) {
    const Visit& v = GetParam();
    lastVisit(v.last, v.reached);
    today(v.now);
    visitHome();
    if (v.day == 0) {
        EXPECT_FALSE(shown());
        // Both stored values must be exactly as before, so a visit that brings nothing cannot move
        // the date forward either.
        EXPECT_EQ(prefs().getInt("LevelReward", -1), v.reached) << "nothing stored";
        EXPECT_EQ(prefs().getString("VremeQuit"), v.last);
        return;
    }
    // The static and the preference are checked apart, since a day that was raised but not stored
    // would be lost with the run.
    EXPECT_EQ(DailyRewards::LevelReward, v.day);
    EXPECT_EQ(prefs().getInt("LevelReward", -1), v.day);
    EXPECT_EQ(popUpState(), "DailyRewardArrival");
    // Going over all six tiles proves that today's is the only one marked and animated, not just
    // that it is among them.
    for (int d = 1; d <= 6; ++d) {
        EXPECT_EQ(marked(d), d == v.day) << "day " << d;
        EXPECT_EQ(tile(d).get<Animator>()->currentStateName(),
                  d == v.day ? "DailyRewardDay" : "Idle")
            << "day " << d;
    }
}

// The next calendar day adds one to the stored day, as 2 on March 14 becomes 3 on March 15, and 6
// wraps to 1. The same day, or a clock set back, changes nothing, while a skipped day or an
// unreadable date starts again at 1. February 28 leads into March 1 in 2026 but February 27 does
// not; in 2028 it is February 29 that does. From July 31, 2026 to January 1, 2028 the row expects
// the count to go on, from 5 to 6.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyVisitTest,
    ::testing::Values(
        Visit{"SameDay", "3/14/2026 8:00:00 AM", 2, {2026, 3, 14, 23, 0, 0}, 0},
        Visit{"ClockSetBack", "3/14/2026 8:00:00 AM", 2, {2026, 3, 12, 10, 0, 0}, 0},
        Visit{"NextDay", "3/14/2026 8:00:00 AM", 2, {2026, 3, 15, 7, 0, 0}, 3},
        Visit{"NextDayFromNone", "3/14/2026 8:00:00 AM", 0, {2026, 3, 15, 7, 0, 0}, 1},
        Visit{"SkippedADay", "3/3/2026 8:00:00 AM", 4, {2026, 3, 5, 7, 0, 0}, 1},
        Visit{"DaySixThenDayOne", "3/14/2026 8:00:00 AM", 6, {2026, 3, 15, 7, 0, 0}, 1},
        Visit{"January31", "1/31/2026 11:59:00 PM", 1, {2026, 2, 1, 0, 1, 0}, 2},
        Visit{"April30", "4/30/2026 8:00:00 AM", 1, {2026, 5, 1, 8, 0, 0}, 2},
        Visit{"February28", "2/28/2026 8:00:00 AM", 1, {2026, 3, 1, 8, 0, 0}, 2},
        Visit{"February29", "2/29/2028 8:00:00 AM", 1, {2028, 3, 1, 8, 0, 0}, 2},
        Visit{"February27", "2/27/2026 8:00:00 AM", 1, {2026, 3, 1, 8, 0, 0}, 1},
        Visit{"March30", "3/30/2026 8:00:00 AM", 1, {2026, 4, 1, 8, 0, 0}, 1},
        Visit{"April29", "4/29/2026 8:00:00 AM", 1, {2026, 5, 1, 8, 0, 0}, 1},
        Visit{"NewYear", "12/31/2026 8:00:00 PM", 3, {2027, 1, 1, 8, 0, 0}, 4},
        Visit{"JulyToALaterJanuary", "7/31/2026 8:00:00 AM", 5, {2028, 1, 1, 8, 0, 0}, 6},
        Visit{"LaterYearOtherDay", "12/30/2026 8:00:00 AM", 2, {2027, 1, 1, 8, 0, 0}, 1},
        Visit{"June30ToNewYear", "6/30/2026 8:00:00 AM", 2, {2027, 1, 1, 8, 0, 0}, 1},
        Visit{"AYearAndADayLater", "3/14/2026 8:00:00 AM", 2, {2027, 3, 15, 8, 0, 0}, 1},
        Visit{"NotTheFirstOfTheMonth", "3/31/2026 8:00:00 AM", 2, {2026, 4, 2, 8, 0, 0}, 1},
        Visit{"Unreadable", "yesterday", 3, {2026, 3, 15, 8, 0, 0}, 1}),
    [](const ::testing::TestParamInfo<Visit>& info) { return std::string(info.param.name); });

TEST_F(DailyRewardsTest, EachMonthsLastDayLeadsIntoTheFirstAndTheDayBeforeItIsMissed) {
    // Ends at November because the visit falls in month + 1; the step over the year's end is the
    // NewYear row above.
    for (int month = 1; month <= 11; ++month) {
        const int last = daysInMonth(2026, month);
        for (const int quit : {last - 1, last}) {
            // Storing day 1 keeps the two outcomes apart: quitting on 2/28 and coming back on 3/1
            // gives 2, quitting on 2/27 starts again at 1.
            lastVisit(std::to_string(month) + "/" + std::to_string(quit) + "/2026 8:00:00 AM", 1);
            today({2026, month + 1, 1, 8, 0, 0});
            visitHome();
            EXPECT_EQ(DailyRewards::LevelReward, quit == last ? 2 : 1)
                << month << "/" << quit << " to " << month + 1 << "/1";
        }
    }
}

TEST_F(DailyRewardsTest, WithReducedMotionTodaysTileIsLitButStill) {
    prefs().setInt("ReducedMotion", 1);
    lastVisit("3/14/2026 8:00:00 AM", 2);
    today({2026, 3, 15, 7, 0, 0});
    visitHome();
    // Two seconds are played before looking, so an animation that started late would be caught
    // too.
    settle(2.f);
    EXPECT_TRUE(marked(3));
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(tile(d).get<Animator>()->currentStateName(), "Idle") << "day " << d;
    EXPECT_EQ(prefs().getInt("LevelReward", -1), 3);
}

TEST_F(DailyRewardsTest, AVisitStoredInAnotherCultureStartsTheCalendarAgainAndSaysSo) {
    // Being static, the culture outlives the clock it is handed to, whether the clock copies it or
    // keeps a reference.
    static const Culture german("de-DE", "dd.MM.yyyy HH:mm:ss", "", "");
    lastVisit("3/14/2026 8:00:00 AM", 4);
    backend.localClock().setCulture(german);
    today({2026, 3, 15, 8, 0, 0});
    // Empties the captured log, so the search below sees only lines from this visit.
    logged();
    visitHome();
    // The dates are one day apart, so readable text would have brought day 5; text that does not
    // fit the German pattern brings day 1.
    EXPECT_EQ(DailyRewards::LevelReward, 1);
    bool said = false;
    for (const std::string& line : logged())
        said =
            said || line.find("\"3/14/2026 8:00:00 AM\" stored in \"VremeQuit\" is not a date") !=
                        std::string::npos;
    EXPECT_TRUE(said);
    tapCollect();
    settle(1.f);
    EXPECT_EQ(prefs().getString("VremeQuit"), "15.03.2026 08:00:00")
        << "written in the device's culture";
}

TEST_F(DailyRewardsTest, ADamagedStoredRewardDayCountsAsNoneAndTheCounterEnds) {
    // One value below the range, the first one above it and one far above it.
    for (const int stored : {-5, 7, 1000}) {
        SCOPED_TRACE("stored " + std::to_string(stored));
        lastVisit("3/14/2026 8:00:00 AM", stored);
        today({2026, 3, 15, 8, 0, 0});
        logged();
        visitHome();
        EXPECT_EQ(DailyRewards::LevelReward, 1) << "the next day after none";
        EXPECT_EQ(prefs().getInt("LevelReward", -1), 1);
        EXPECT_TRUE(marked(1));
        bool warned = false;
        for (const std::string& line : logged()) {
            // A damaged day must not be used to look up a tile or picture, which would show up as
            // a "no image" line.
            EXPECT_EQ(line.find("no image"), std::string::npos) << line;
            warned = warned ||
                     line.find("\"LevelReward\" is not a day from 0 to 6") != std::string::npos;
        }
        EXPECT_TRUE(warned);
        settle(0.5f);
        tapCollect();
        // On day 3 the count lasts about 0.63 s and the pop-up is gone some 0.67 s later, so 1.5 s
        // covers both.
        settle(1.5f);
        EXPECT_EQ(counter(), "100");
        EXPECT_FALSE(shown()) << "counted to its end and gone";
    }
}

TEST_F(DailyRewardsTest, CollectingCountsTheCoinsStoresTheVisitAndSendsThePopUpAway) {
    lastVisit("3/14/2026 8:00:00 AM", 2);
    today({2026, 3, 15, 7, 30, 5});
    visitHome();
    settle(0.5f);  // arrived
    tapCollect();
    EXPECT_TRUE(calendar().rewardCompleted);
    EXPECT_EQ(counter(), "30") << "the first of ten steps of 30";
    tapCollect();  // a second tap does nothing
    // Starts with the count already on display and grows only when the text changes, so a count
    // restarted by the second tap would show up as an extra entry.
    std::vector<std::string> shownCounts{counter()};
    const double start = world().clock().time;
    // The limit of 2 s of game time makes a stuck counter fail the test instead of looping
    // forever.
    while (counter() != "300" && world().clock().time - start < 2.0) {
        backend.stepFrames(1);
        if (counter() != shownCounts.back()) shownCounts.push_back(counter());
    }
    EXPECT_EQ(shownCounts, (std::vector<std::string>{"30", "60", "90", "120", "150", "180", "210",
                                                     "240", "270", "300"}));
    // The first step shows at once, so ten steps have nine waits: 9 * 0.07 = 0.63 s. Each wait may
    // end up to a frame off, which allows 9 / 60 = 0.15 s.
    EXPECT_NEAR(world().clock().time - start, 9 * 0.07, 9 * 1.0 / 60) << "0.07 s a step";
    settle(0.07f);
    EXPECT_EQ(prefs().getString("VremeQuit"), "3/15/2026 7:30:05 AM");
    EXPECT_EQ(popUpState(), "Shown");
    settle(0.2f);
    EXPECT_EQ(popUpState(), "DailyRewardDeparting");
    settle(0.4f);
    EXPECT_FALSE(shown());
    EXPECT_EQ(counter(), "300") << "counted once";
}

TEST_F(DailyRewardsTest, EachDayCountsItsOwnCoins) {
    const int amounts[] = {100, 200, 300, 400, 500};
    for (int day = 1; day <= 5; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // Storing day - 1 on the day before makes the visit bring exactly `day`, so the third pass
        // stores 2 and expects amounts[2], 300 coins.
        lastVisit("3/14/2026 8:00:00 AM", day - 1);
        today({2026, 3, 15, 8, 0, 0});
        visitHome();
        settle(0.5f);
        tapCollect();
        settle(1.f);
        EXPECT_EQ(counter(), std::to_string(amounts[day - 1]));
    }
}

TEST_F(DailyRewardsTest, DaySixIsMarkedCollectedWithoutCoinsAndLeavesByItsCloseButton) {
    lastVisit("3/14/2026 8:00:00 AM", 5);
    today({2026, 3, 15, 8, 0, 0});
    visitHome();
    settle(0.5f);
    // Stops the test here if the day is wrong, as everything below holds for day 6 alone.
    ASSERT_EQ(DailyRewards::LevelReward, 6);
    calendar().TakeReward();  // content may bind it: day 6 counts nothing either way
    EXPECT_TRUE(calendar().rewardCompleted);
    tapCollect();
    EXPECT_TRUE(calendar().rewardCompleted);
    settle(1.5f);
    EXPECT_EQ(counter(), "0");
    EXPECT_EQ(popUpState(), "Shown") << "it stays until closed";
    EXPECT_EQ(prefs().getString("VremeQuit"), "3/14/2026 8:00:00 AM")
        << "nothing counted, nothing stored";
    tap(kPopUp + "/AnimationHolder/Body/ButtonClose");
    EXPECT_EQ(popUpState(), "DailyRewardDeparting");
}

class DailyRewardsOnDiskTest : protected PrefsFolder, public DailyRewardsTest {
protected:
    // PrefsFolder has to stay the first base: bases are built in order, so `dir` exists when its
    // path is passed on, and it is destroyed only after the game.
    DailyRewardsOnDiskTest() : DailyRewardsTest(screenOptions(dir.file("prefs.json"))) {}
};

TEST_F(DailyRewardsOnDiskTest, TheCountedVisitIsOnDiskAtOnce) {
    lastVisit("3/14/2026 8:00:00 AM", 2);
    today({2026, 3, 15, 7, 30, 5});
    visitHome();
    // Neither a pause nor a quit has been sent, so the day must have been written out by the visit
    // itself.
    EXPECT_EQ(storedOnDisk(dir.file("prefs.json"), "LevelReward"), "3");
    settle(0.5f);
    tapCollect();
    settle(1.f);
    EXPECT_EQ(storedOnDisk(dir.file("prefs.json"), "VremeQuit"), "3/15/2026 7:30:05 AM");
}

// The visit stores the new day but leaves the old date in place. March 15 therefore still follows
// March 14 on the second visit, and the day goes from 2 to 3 and then to 4.
TEST_F(DailyRewardsTest, LeavingWithoutCollectingLetsTheNextVisitAdvanceAgain) {
    lastVisit("3/14/2026 8:00:00 AM", 2);
    today({2026, 3, 15, 8, 0, 0});
    visitHome();
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    show("Map");
    visitHome();
    EXPECT_EQ(DailyRewards::LevelReward, 4) << "the stored visit is still the old one";
}

TEST_F(DailyRewardsTest, GoingToTheBackgroundOrQuittingStoresTheVisit) {
    lastVisit("3/14/2026 8:00:00 AM", 2);
    today({2026, 3, 15, 8, 0, 0});
    visitHome();
    today({2026, 3, 15, 21, 5, 0});
    backend.host().pause();
    EXPECT_EQ(prefs().getString("VremeQuit"), "3/15/2026 9:05:00 PM");
    EXPECT_EQ(calendar().timeQuitString, "3/15/2026 9:05:00 PM");
    // The clock moves to the next day before resuming, so a check run on resume would raise the
    // day from 3 to 4.
    today({2026, 3, 16, 6, 0, 0});
    backend.host().resume();
    EXPECT_EQ(prefs().getString("VremeQuit"), "3/15/2026 9:05:00 PM") << "resuming stores nothing";
    EXPECT_EQ(DailyRewards::LevelReward, 3) << "and runs no check";
    backend.host().quit();
    EXPECT_EQ(prefs().getString("VremeQuit"), "3/16/2026 6:00:00 AM");
}

}  // namespace
}  // namespace tn::test
