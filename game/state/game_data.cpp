/*
 * Sets and advances the static progress values. ResetLaunchValues supplies the starting numbers,
 * SetNewLevel renews the counters of a level, and UnlockLevel and TuturialOver copy progress into
 * the preference store. Init sets the tutorial flags that the room reads.
 */
#include "game/state/game_data.h"

#include "game/content/room_count.h"
#include "game/state/game_prefs.h"
#include "game/state/play_flags.h"
#include "game/state/tutorial_phase.h"

int32_t GameData::CurrentLevel;
int32_t GameData::LastLevel;
int32_t GameData::TimeLeft;
bool GameData::bOutOfTime;
int32_t GameData::VideoBonusTime;
int32_t GameData::CompletedTasks;
int32_t GameData::TotalTasks;
int32_t GameData::HintsLeft;
int32_t GameData::VideoHints;
bool GameData::bWatchVideoReady;
bool GameData::bWatchVideoStart;
float GameData::AnimationInactiveTime;
bool GameData::TestTutorial;
int32_t GameData::TutorialShown;

void GameData::ResetLaunchValues() {
    CurrentLevel = 1;
    LastLevel = nest::kRoomCount;
    TimeLeft = 285;
    bOutOfTime = false;
    VideoBonusTime = 60;
    CompletedTasks = 0;
    TotalTasks = 24;
    HintsLeft = 3;
    VideoHints = 2;
    bWatchVideoReady = false;
    bWatchVideoStart = false;
    AnimationInactiveTime = 3.0f;
    TestTutorial = false;
    TutorialShown = 1;
}

void GameData::SetNewLevel() {
    bOutOfTime = false;
    // CurrentLevel must already name the new room: room 1 gets 285 seconds, room 4 gets 240.
    TimeLeft = 300 - 15 * CurrentLevel;
    HintsLeft = 3;
    VideoHints = 2;
    CompletedTasks = 0;
}

void GameData::UnlockLevel() {
    if (CurrentLevel == LastLevel && LastLevel < nest::kRoomCount) ++LastLevel;
    // The comparison keeps a smaller LastLevel from overwriting a larger stored one.
    if (GamePrefs::Get(PrefKeys::LastLevel) < LastLevel)
        GamePrefs::Set(PrefKeys::LastLevel, LastLevel);
}

void GameData::TuturialOver() {
    TutorialShown = 1;
    GamePrefs::Set(PrefKeys::TUTORIAL, 1);
}

void GameData::Init() {
    bOutOfTime = false;
    // Needs a running world: without one this write is dropped, the read below gives 0 and
    // bTutorial turns true.
    GamePrefs::Set(PrefKeys::TUTORIAL, 1);
    TutorialShown = GamePrefs::Get(PrefKeys::TUTORIAL);
    TutorialFlags::bTutorial = TutorialShown < 1;
    TutorialFlags::TutorialPhase = nest::phase::kReset;
}
