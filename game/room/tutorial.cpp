#include "game/room/tutorial.h"

bool Tutorial::bTutorial = false;
int32_t Tutorial::TutorialPhase = 0;
Tutorial* Tutorial::Instance = nullptr;

Tutorial::~Tutorial() {
    if (Instance == this) Instance = nullptr;
}
