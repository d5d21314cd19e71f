// The stored keys: each reads its absent value, keeps its type, and survives a restart only
// through the preference file.

#include <gtest/gtest.h>

#include "game/state/game_data.h"
#include "game/state/game_prefs.h"
#include "game/state/pref_keys.h"
#include "state/state_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using StoredKeysTest = StateTest;

struct IntKeyCase {
    IntPref key;
    const char* name;
    int32_t absent;
};

TEST_F(StoredKeysTest, IntegerKeysReadTheirAbsentValueAndStoreIntegers) {
    const IntKeyCase cases[] = {
        {PrefKeys::LastLevel, "LastLevel", 1},
        {PrefKeys::TUTORIAL, "TUTORIAL", 0},
        {PrefKeys::SoundOn, "SoundOn", 1},
        {PrefKeys::MusicOn, "MusicOn", 0},
        {PrefKeys::appStartedNumber, "appStartedNumber", 0},
        {PrefKeys::alreadyRated, "alreadyRated", 0},
        {PrefKeys::LevelReward, "LevelReward", 0},
    };
    for (const IntKeyCase& c : cases) {
        EXPECT_EQ(c.key.name, c.name);
        EXPECT_EQ(GamePrefs::Get(c.key), c.absent) << c.name;
        EXPECT_FALSE(GamePrefs::HasKey(c.key.name)) << c.name << ": reading stores nothing";

        GamePrefs::Set(c.key, 5);
        EXPECT_EQ(GamePrefs::Get(c.key), 5) << c.name;
        EXPECT_EQ(prefs().getInt(c.name, -1), 5) << c.name << ": stored as an integer";

        prefs().setString(c.name, "5");
        EXPECT_EQ(GamePrefs::Get(c.key), c.absent) << c.name << ": a string is not an integer";
    }
}

TEST_F(StoredKeysTest, QuitTimeIsAStringAbsentMeansNone) {
    EXPECT_EQ(PrefKeys::VremeQuit.name, "VremeQuit");
    EXPECT_EQ(GamePrefs::Get(PrefKeys::VremeQuit), "");
    GamePrefs::Set(PrefKeys::VremeQuit, "22/12/2026 18:46:03");
    EXPECT_EQ(prefs().getString("VremeQuit"), "22/12/2026 18:46:03");
    EXPECT_EQ(GamePrefs::Get(PrefKeys::VremeQuit), "22/12/2026 18:46:03");
    prefs().setInt("VremeQuit", 3);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::VremeQuit), "");
}

TEST(StoredKeysAcrossLaunches, OnlyTheStoreSurvivesARestart) {
    const TempDir dir;
    HeadlessOptions options = testOptions(testData("state"));
    options.preferencePath = dir.file("prefs.json");
    resetGameState();
    {
        HeadlessBackend first(options);
        GameData::LastLevel = 1;
        GameData::CurrentLevel = 1;
        GameData::UnlockLevel();
        GameData::TuturialOver();
        EXPECT_TRUE(GamePrefs::Save());
    }
    resetGameState();
    HeadlessBackend second(options);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::LastLevel), 2);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::TUTORIAL), 1);
    EXPECT_EQ(GameData::LastLevel, 8) << "the run's LastLevel is never read back";
}

TEST(StoredKeysWithoutAWorld, ReadsGiveAbsentValuesAndWritesAreDropped) {
    ASSERT_EQ(World::current(), nullptr);
    resetGameState();
    EXPECT_EQ(GamePrefs::Get(PrefKeys::SoundOn), 1);
    GamePrefs::Set(PrefKeys::LastLevel, 4);
    EXPECT_FALSE(GamePrefs::HasKey("LastLevel"));
    EXPECT_FALSE(GamePrefs::Save());
    GameData::UnlockLevel();
    EXPECT_EQ(GameData::LastLevel, 8);
    resetGameState();
}

}  // namespace
}  // namespace tn::test
