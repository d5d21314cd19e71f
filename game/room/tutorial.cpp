#include "game/room/tutorial.h"

#include "game/state/game_data.h"

bool Tutorial::bTutorial = false;
int32_t Tutorial::TutorialPhase = 0;
Tutorial* Tutorial::Instance = nullptr;

Tutorial::~Tutorial() {
    if (Instance == this) Instance = nullptr;
}

bool Tutorial::Runs() {
    return bTutorial && GameData::TutorialShown == 0;
}
