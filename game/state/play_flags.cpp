/*
 * Gives the shared flags their storage and resets them together. The definitions have no
 * initialisers, so before resetPlayFlags runs they hold zero values: bPause is false and
 * selectedRoom is 0. A flag added here needs a line in resetPlayFlags too, or it keeps its old
 * value through a reset.
 */
#include "game/state/play_flags.h"

#include "game/state/tutorial_phase.h"

bool RoomSceneFlags::bPause;
bool RoomSceneFlags::bTaskAnim;
bool RoomSceneFlags::bMoreOptionsMenu;
int32_t RoomSceneFlags::selectedRoom;
std::array<int32_t, nest::kToolSlots> RoomSceneFlags::ToolActionsLeft;

bool ItemFlags::bCleaning;
float ItemFlags::TopBorder;
float ItemFlags::LeftBorder;

int32_t CleaningToolFlags::activeToolNo;
bool CleaningToolFlags::bCleaning;

bool TutorialFlags::bTutorial;
int32_t TutorialFlags::TutorialPhase;
TutorialLessonMarkers* TutorialFlags::Instance;
bool TutorialFlags::bOnRequest;

std::string MenuManagerFlags::activeMenu;

int32_t RateFlags::appStartedNumber;
int32_t RateFlags::alreadyRated;

namespace nest {

void resetPlayFlags() {
    RoomSceneFlags::bPause = true;
    RoomSceneFlags::bTaskAnim = false;
    RoomSceneFlags::bMoreOptionsMenu = false;
    // Rooms count from 1, so a zero would name no room.
    RoomSceneFlags::selectedRoom = 1;
    RoomSceneFlags::ToolActionsLeft.fill(0);
    ItemFlags::bCleaning = false;
    ItemFlags::TopBorder = 0.f;
    ItemFlags::LeftBorder = 0.f;
    CleaningToolFlags::activeToolNo = 0;
    CleaningToolFlags::bCleaning = false;
    TutorialFlags::bTutorial = false;
    TutorialFlags::TutorialPhase = nest::phase::kReset;
    // Only the pointer is dropped; the component it pointed to is not destroyed here.
    TutorialFlags::Instance = nullptr;
    TutorialFlags::bOnRequest = false;
    MenuManagerFlags::activeMenu.clear();
    RateFlags::appStartedNumber = 0;
    RateFlags::alreadyRated = 0;
}

}  // namespace nest
