// The player's options in the preference store: their defaults, what a damaged value reads as,
// vibration only where the device vibrates, and a choice kept across a restart.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/state/player_options.h"
#include "state/state_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using nest::PlayerOption;
using nest::PlayerOptions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks how a stored value becomes an option that is on or off, and what is logged on the way.
// Tests that can share a plain device and an empty store use the fixture's game through options().
// Each damaged value and the vibrating phone get a game of their own, and the last test leaves the
// fixture to run two games in turn on one file.
class PlayerOptionsTest : public StateTest {
protected:
    PlayerOptions& options() { return *PlayerOptions::of(world()); }
};

TEST_F(PlayerOptionsTest, AnEmptyStoreGivesEveryOptionItsDefault) {
    struct Case {
        PlayerOption option;
        const char* key;
        bool byDefault;
    };
    const Case cases[] = {
        {PlayerOption::ToolTips, "ToolTips", true},
        {PlayerOption::RelaxedPlay, "RelaxedPlay", false},
        {PlayerOption::TapToPlace, "TapToPlace", false},
        {PlayerOption::ReducedMotion, "ReducedMotion", false},
        {PlayerOption::LargerTouch, "LargerTouch", false},
        {PlayerOption::Vibration, "Vibration", false},
    };
    // Made before the first read, so a warning from any of the reads below would be caught.
    LogCapture log(world());
    for (const Case& c : cases) {
        // The key is the name the choice is saved under, so changing it would lose what players
        // have stored.
        EXPECT_EQ(PlayerOptions::KeyOf(c.option).name, c.key);
        EXPECT_EQ(options().isOn(c.option), c.byDefault) << c.key;
        EXPECT_EQ(PlayerOptions::On(c.option), c.byDefault) << c.key;
    }
    EXPECT_THAT(log.texts(), IsEmpty()) << "an absent key is no fault";
}

TEST_F(PlayerOptionsTest, ADamagedValueReadsAsTheDefaultWithOneWarningPerKey) {
    struct Case {
        const char* what;
        std::function<void(Preferences&)> store;
        std::string warning;
    };
    const Case cases[] = {
        {"a text", [](Preferences& p) { p.setString("TapToPlace", "1"); },
         "Options: \"TapToPlace\" holds the text \"1\", not 0 or 1; read as off"},
        {"a fraction", [](Preferences& p) { p.setFloat("TapToPlace", 0.5f); },
         "Options: \"TapToPlace\" holds the number 0.5, not 0 or 1; read as off"},
        {"another number", [](Preferences& p) { p.setInt("TapToPlace", 2); },
         "Options: \"TapToPlace\" holds the number 2, not 0 or 1; read as off"},
    };
    for (const Case& c : cases) {
        // A new game for each case: the warning comes once per run, so a game used before might
        // stay silent, and its store would hold the value set by the last case.
        HeadlessBackend fresh(gameOptions(testData("state")));
        c.store(fresh.preferences());
        PlayerOptions& opts = *PlayerOptions::of(fresh.world());
        // Starts after the options are fetched and before they are read, so the warning must come
        // from the read itself.
        LogCapture log(fresh.world());
        EXPECT_FALSE(opts.isOn(PlayerOption::TapToPlace)) << c.what;
        EXPECT_FALSE(opts.isOn(PlayerOption::TapToPlace)) << c.what;
        EXPECT_THAT(log.take(), ElementsAre(c.warning)) << "once per run, not per read";
        // Setting the option replaces the damaged value whatever its type: the text "1" becomes
        // the whole number 1, which then reads without a warning.
        opts.set(PlayerOption::TapToPlace, true);
        EXPECT_TRUE(opts.isOn(PlayerOption::TapToPlace)) << c.what;
        EXPECT_EQ(fresh.preferences().getInt("TapToPlace", -1), 1) << "stored as a whole number";
        EXPECT_THAT(log.take(), IsEmpty());
    }
    // An option on by default stays on when its value is damaged.
    prefs().setInt("ToolTips", -1);
    // The fixture's game has not read ToolTips yet, so its one warning is still to come. The value
    // -1 reads as on here, which shows that the fallback is the option's default and not simply
    // off.
    LogCapture log(world());
    EXPECT_TRUE(options().isOn(PlayerOption::ToolTips));
    EXPECT_THAT(log.take(), ElementsAre("Options: \"ToolTips\" holds the number -1, not 0 or 1; "
                                        "read as on"));
}

TEST_F(PlayerOptionsTest, VibrationIsOfferedOnlyWhereTheDeviceVibrates) {
    // A stored 1 is not enough: isOn also needs a device that vibrates.
    prefs().setInt("Vibration", 1);
    EXPECT_FALSE(options().offered(PlayerOption::Vibration));
    EXPECT_FALSE(options().isOn(PlayerOption::Vibration)) << "stored on, but nothing vibrates";
    EXPECT_TRUE(options().offered(PlayerOption::TapToPlace));

    HeadlessOptions phone = gameOptions(testData("state"));
    phone.vibrates = true;
    // This game has its own store in memory, so the 1 written above is not in it and Vibration
    // starts at its default.
    HeadlessBackend vibrating(phone);
    PlayerOptions& opts = *PlayerOptions::of(vibrating.world());
    EXPECT_TRUE(opts.offered(PlayerOption::Vibration));
    EXPECT_FALSE(opts.isOn(PlayerOption::Vibration)) << "off until chosen";
    opts.set(PlayerOption::Vibration, true);
    EXPECT_TRUE(opts.isOn(PlayerOption::Vibration));
}

// A plain TEST, because both games need the same preference file and StateTest keeps its
// preferences in memory. With no fixture to do it, the test resets the statics itself.
TEST(PlayerOptionsAcrossLaunches, AChoiceIsOnDiskAtOnceAndKeptByTheNextLaunch) {
    const TempDir dir;
    HeadlessOptions o = gameOptions(testData("state"));
    o.preferencePath = dir.file("prefs.json");
    resetGameStatics();
    {
        // The file is read while this game is still alive, so a write made only at shutdown would
        // not pass. The block then ends the game before the second one opens the file.
        HeadlessBackend first(o);
        PlayerOptions::of(first.world())->set(PlayerOption::RelaxedPlay, true);
        PlayerOptions::of(first.world())->set(PlayerOption::ToolTips, false);
        // No quit and no flush of the game's own: the choice is on disk already.
        std::ifstream file(dir.file("prefs.json"));
        // With exceptions turned off, a missing or broken file gives a discarded value, which is
        // no object, so the assertion below stops the test before anything is looked up in it.
        const nlohmann::json doc = nlohmann::json::parse(file, nullptr, false);
        ASSERT_TRUE(doc.is_object());
        // Each value lies under its key with its type beside it, as in {"int": 1}.
        EXPECT_EQ(doc["values"]["RelaxedPlay"], nlohmann::json({{"int", 1}}));
        EXPECT_EQ(doc["values"]["ToolTips"], nlohmann::json({{"int", 0}}));
    }
    HeadlessBackend second(o);
    EXPECT_TRUE(PlayerOptions::of(second.world())->isOn(PlayerOption::RelaxedPlay));
    EXPECT_FALSE(PlayerOptions::of(second.world())->isOn(PlayerOption::ToolTips));
    // Never set by the first game, so it still reads as its default.
    EXPECT_FALSE(PlayerOptions::of(second.world())->isOn(PlayerOption::TapToPlace));
}

}  // namespace
}  // namespace tn::test
