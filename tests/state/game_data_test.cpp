// The run's progress: a new level's counters, opening rooms, the tutorial state and what each of
// them stores.

#include "game/state/game_data.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/room/tutorial.h"
#include "game/state/pref_keys.h"
#include "state/state_fixture.h"
#include "support/case_names.h"

namespace tn::test {
namespace {

using GameDataTest = StateTest;

// Pairs a room with the seconds it starts with. The three pairs used here fit 300 minus 15 per
// room: room 1 gives 285, room 2 gives 270 and room 8 gives 180.
struct NewLevelCase {
    int32_t room;
    int32_t seconds;
};

class NewLevel : public StateTest, public ::testing::WithParamInterface<NewLevelCase> {};

// Every field is first set to a value that differs from the expected one, so a counter that
// SetNewLevel leaves untouched fails the check. TotalTasks is the exception: 31 must come back as
// 31, as must the room number, which picks the expected seconds.
TEST_P(NewLevel, ResetsTheLevelCountersAndLeavesTotalTasksAlone) {
    GameData::CurrentLevel = GetParam().room;
    GameData::bOutOfTime = true;
    GameData::TimeLeft = 7;
    GameData::HintsLeft = 0;
    GameData::VideoHints = 0;
    GameData::CompletedTasks = 12;
    GameData::TotalTasks = 31;

    GameData::SetNewLevel();

    EXPECT_EQ(GameData::TimeLeft, GetParam().seconds);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_EQ(GameData::VideoHints, 2);
    EXPECT_EQ(GameData::CompletedTasks, 0);
    EXPECT_EQ(GameData::TotalTasks, 31);
    EXPECT_EQ(GameData::CurrentLevel, GetParam().room);
}

// Names each case by its room, such as Room8. gtest needs these suffixes to be unique, so a second
// case for the same room would clash.
INSTANTIATE_TEST_SUITE_P(Rooms, NewLevel,
                         ::testing::Values(NewLevelCase{1, 285}, NewLevelCase{2, 270},
                                           NewLevelCase{8, 180}),
                         [](const auto& info) { return "Room" + std::to_string(info.param.room); });

struct UnlockCase {
    const char* what;
    std::optional<int32_t> storedBefore;  // nothing: first launch, no key yet
    int32_t lastLevel;
    int32_t wonRoom;
    int32_t lastLevelAfter;
    int32_t storedAfter;
};

class Unlock : public StateTest, public ::testing::WithParamInterface<UnlockCase> {};

// Checks the two values apart, because the LastLevel in memory and the stored one may differ
// before and after the call.
TEST_P(Unlock, OpensTheNextRoomAndNeverLowersTheStoredOne) {
    const UnlockCase& c = GetParam();
    // An empty storedBefore leaves the key missing, which is not the same as storing 0.
    if (c.storedBefore) prefs().setInt("LastLevel", *c.storedBefore);
    GameData::LastLevel = c.lastLevel;
    GameData::CurrentLevel = c.wonRoom;

    GameData::UnlockLevel();

    EXPECT_EQ(GameData::LastLevel, c.lastLevelAfter) << c.what;
    // The fallback of -1 is no valid room, so a key that was never written cannot pass for a
    // stored result.
    EXPECT_EQ(prefs().getInt("LastLevel", -1), c.storedAfter) << c.what;
}

// In the last case memory goes from 1 to 2 while the store keeps its 8, since 2 is lower. In the
// first case no room is opened, yet the missing key still gets written as 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, Unlock,
    ::testing::Values(UnlockCase{"first launch, room 1 won: all rooms are open already",
                                 std::nullopt, 8, 1, 8, 8},
                      UnlockCase{"after the map's reset, room 1 won", std::nullopt, 1, 1, 2, 2},
                      UnlockCase{"after the map's reset, room 2 won", 2, 2, 2, 3, 3},
                      UnlockCase{"a room below the last open one opens nothing", 3, 3, 1, 3, 3},
                      UnlockCase{"room 7 won opens the last room", 7, 7, 7, 8, 8},
                      UnlockCase{"the last room open is 8: nothing past it", 8, 8, 8, 8, 8},
                      UnlockCase{"a larger stored value from an earlier run stays", 8, 1, 1, 2, 8}),
    CaseName());

TEST_F(GameDataTest, InitAlwaysLeavesTheTutorialCompleted) {
    struct Case {
        const char* what;
        std::optional<int32_t> stored;
    };
    for (const Case& c : {Case{"first launch", std::nullopt}, Case{"stored as due", 0}}) {
        // Both cases share one backend, and the first leaves TUTORIAL stored as 1. Without this
        // wipe the first-launch case would depend on running first.
        prefs().deleteAll();
        if (c.stored) prefs().setInt("TUTORIAL", *c.stored);
        // These four start opposite to what Init must leave, so each check proves a write.
        GameData::TutorialShown = 0;
        GameData::bOutOfTime = true;
        Tutorial::bTutorial = true;
        Tutorial::TutorialPhase = 4;

        GameData::Init();

        EXPECT_EQ(GameData::TutorialShown, 1) << c.what;
        EXPECT_EQ(prefs().getInt("TUTORIAL", -1), 1) << c.what;
        EXPECT_FALSE(Tutorial::bTutorial) << c.what;
        EXPECT_EQ(Tutorial::TutorialPhase, 0) << c.what;
        EXPECT_FALSE(GameData::bOutOfTime) << c.what;
    }
}

// Covers the order of a finished tutorial followed by a start: TuturialOver sets both the field
// and the key to 1, and Init must not undo either.
TEST_F(GameDataTest, TutorialOverThenInitKeepsItCompleted) {
    GameData::TutorialShown = 0;
    GameData::TuturialOver();
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_EQ(prefs().getInt("TUTORIAL", -1), 1);

    GameData::Init();
    EXPECT_EQ(GameData::TutorialShown, 1);
    EXPECT_EQ(prefs().getInt("TUTORIAL", -1), 1);
    EXPECT_FALSE(Tutorial::bTutorial);
}

}  // namespace
}  // namespace tn::test
