#include "game/state/game_data.h"

#include "game/room/tutorial.h"
#include "game/state/game_prefs.h"

int32_t GameData::CurrentLevel = 1;
int32_t GameData::LastLevel = 8;
int32_t GameData::TimeLeft = 285;
bool GameData::bOutOfTime = false;
int32_t GameData::VideoBonusTime = 60;
int32_t GameData::CompletedTasks = 0;
int32_t GameData::TotalTasks = 24;
int32_t GameData::HintsLeft = 3;
int32_t GameData::VideoHints = 2;
bool GameData::bWatchVideoReady = false;
bool GameData::bWatchVideoStart = false;
float GameData::AnimationInactiveTime = 3.0f;
bool GameData::TestTutorial = false;
int32_t GameData::TutorialShown = 1;

void GameData::SetNewLevel() {
    bOutOfTime = false;
    TimeLeft = 300 - 15 * CurrentLevel;
    HintsLeft = 3;
    VideoHints = 2;
    CompletedTasks = 0;
}

void GameData::UnlockLevel() {
    if (CurrentLevel == LastLevel && LastLevel <= 7) ++LastLevel;
    if (GamePrefs::Get(PrefKeys::LastLevel) < LastLevel)
        GamePrefs::Set(PrefKeys::LastLevel, LastLevel);
}

void GameData::TuturialOver() {
    TutorialShown = 1;
    GamePrefs::Set(PrefKeys::TUTORIAL, 1);
}

void GameData::Init() {
    bOutOfTime = false;
    GamePrefs::Set(PrefKeys::TUTORIAL, 1);
    TutorialShown = GamePrefs::Get(PrefKeys::TUTORIAL);
    Tutorial::bTutorial = TutorialShown < 1;
    Tutorial::TutorialPhase = 0;
}
