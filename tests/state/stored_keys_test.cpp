// The stored keys: a key holding another type reads as absent, and only the preference file
// survives a restart.

#include <gtest/gtest.h>

#include "game/state/game_data.h"
#include "game/state/game_prefs.h"
#include "game/state/pref_keys.h"
#include "state/state_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using StoredKeysTest = StateTest;

// Each key gets a type other than its own: text for SoundOn, a whole number for VremeQuit and a
// float for LastLevel. The typed reads must then fall back to their absent values, so LastLevel
// gives 1 and not 5.
TEST_F(StoredKeysTest, AKeyHoldingAnotherTypeReadsAsAbsent) {
    prefs().setString("SoundOn", "0");
    prefs().setInt("VremeQuit", 3);
    prefs().setFloat("LastLevel", 5.f);
    EXPECT_FALSE(GamePrefs::Has(PrefKeys::SoundOn));
    EXPECT_EQ(GamePrefs::Get(PrefKeys::SoundOn), 1) << "absent means sound on";
    EXPECT_FALSE(GamePrefs::Has(PrefKeys::VremeQuit));
    EXPECT_EQ(GamePrefs::Get(PrefKeys::VremeQuit), "");
    EXPECT_EQ(GamePrefs::Get(PrefKeys::LastLevel), 1);

    // Writing through GamePrefs replaces the value of the wrong type, after which the key counts
    // as present again.
    GamePrefs::Set(PrefKeys::SoundOn, 0);
    GamePrefs::Set(PrefKeys::VremeQuit, "22/12/2026 18:46:03");
    EXPECT_TRUE(GamePrefs::Has(PrefKeys::SoundOn));
    EXPECT_EQ(prefs().getInt("SoundOn", -1), 0) << "stored as a whole number again";
    EXPECT_EQ(GamePrefs::Get(PrefKeys::VremeQuit), "22/12/2026 18:46:03");
}

TEST(StoredKeysAcrossLaunches, OnlyTheStoreSurvivesARestart) {
    const TempDir dir;
    HeadlessOptions options = testOptions(testData("state"));
    options.preferencePath = dir.file("prefs.json");
    resetGameStatics();
    {
        // The inner block ends this game before the second one opens the same file, as a real
        // restart would.
        HeadlessBackend first(options);
        GameData::LastLevel = 1;
        GameData::CurrentLevel = 1;
        GameData::UnlockLevel();
        GameData::TuturialOver();
        EXPECT_TRUE(GamePrefs::Save());
    }
    // Clears what the first game left in memory, so whatever is seen next can only come from the
    // file. There LastLevel is 2, since winning room 1 raised it from 1.
    resetGameStatics();
    HeadlessBackend second(options);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::LastLevel), 2);
    EXPECT_EQ(GamePrefs::Get(PrefKeys::TUTORIAL), 1);
    EXPECT_EQ(GameData::LastLevel, 8) << "the run's LastLevel is never read back";
}

TEST(StoredKeysWithoutAWorld, ReadsGiveAbsentValuesAndWritesAreDropped) {
    // The case holds only while no world exists; a backend left alive by another test would make
    // the rest meaningless.
    ASSERT_EQ(World::current(), nullptr);
    resetGameStatics();
    EXPECT_EQ(GamePrefs::Get(PrefKeys::SoundOn), 1);
    GamePrefs::Set(PrefKeys::LastLevel, 4);
    EXPECT_FALSE(GamePrefs::HasKey("LastLevel"));
    EXPECT_FALSE(GamePrefs::Save());
    // Must also work with nowhere to store: room 1 won with LastLevel at 8 leaves the field at 8.
    GameData::UnlockLevel();
    EXPECT_EQ(GameData::LastLevel, 8);
    resetGameStatics();
}

}  // namespace
}  // namespace tn::test
