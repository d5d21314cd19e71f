#pragma once
// The flags that the room's components and the menus share: plain static fields, read and
// written directly, the last write winning. Each keeps the class that owns it: the owner's
// component inherits its struct below, so RoomScene::bPause and RoomSceneFlags::bPause are one
// field. The owner's own code names the owner; code that must not include the owner (the game
// state, the screens, a component the owner builds) includes this file and names the struct,
// so that no folder or file reaches up into another for a flag.
//
// They start at their launch values (resetPlayFlags, through nest::resetLaunchValues) and scene
// loads leave them alone unless a component says otherwise.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/object_ref.h"
#include "game/content/room_tools.h"
#include "game/state/tutorial_phase.h"

// The room scene controller's (RoomScene).
struct RoomSceneFlags {
    // Play is halted: items take no taps or drags, the timer does not count. True from the
    // start of the process until the room's start-up clears it.
    static bool bPause;
    // A task animation, tool stroke or task particle flight is under way.
    static bool bTaskAnim;
    // The room's more-options menu is open.
    static bool bMoreOptionsMenu;
    // Room to build when the room scene starts, 1 to nest::kRoomCount.
    static int32_t selectedRoom;
    // Entry i - 1: dirt items that tool i still has to clean.
    static std::array<int32_t, nest::kToolSlots> ToolActionsLeft;
};

// The room's items' (Item).
struct ItemFlags {
    // An item's tidying animation is running.
    static bool bCleaning;
    // Highest world y a dragged item may reach.
    static float TopBorder;
    // Lowest world x a dragged item may reach.
    static float LeftBorder;
};

// The cleaning tools' (CleaningTool).
struct CleaningToolFlags {
    // ToolNo (1 to 3) of the tool in hand, cleaning or flying home; 0 when none.
    static int32_t activeToolNo;
    // A tool's cleaning animation is running.
    static bool bCleaning;
};

// What items read of the running tutorial, through Tutorial::Instance: the markers its designer
// placed for the tap and the drag lessons. The first child of F2Start is the item of the tap
// lesson, the single child of F3Start the item of the drag lesson. Tutorial inherits them as
// designer fields.
struct TutorialLessonMarkers {
    tn::ObjectRef F2Start;
    tn::ObjectRef F3Start;
};

// The tutorial's (Tutorial).
struct TutorialFlags {
    // The tutorial is running (its gates apply while GameData::TutorialShown is 0).
    static bool bTutorial;
    // Progress through the tutorial's lessons: one of the values in nest::phase
    // (tutorial_phase.h), from kReset through kOver.
    static int32_t TutorialPhase;
    // The running tutorial component, set when it starts; null when none. A tutorial that is
    // destroyed clears it, so it never points at a dead component.
    static TutorialLessonMarkers* Instance;
    // The player asked for the lessons ("Show me how" in the help pop-up): the next room start
    // runs the tutorial exactly as the developer switch does, once; that start clears it.
    // Nothing is stored for the request: the tutorial stores only what it always does.
    static bool bOnRequest;
    // Whether its gates on items and tools apply: nest::tutorialRuns (tutorial_gate.h).
};

// The menu manager's (MenuManager).
struct MenuManagerFlags {
    // Name of the pop-up opened last; empty when none is open.
    static std::string activeMenu;
};

// The rate prompt's (Rate), shared with the splash screen and the menu manager.
struct RateFlags {
    // Launches since installation or since the prompt last appeared (mirrors the stored
    // "appStartedNumber").
    static int32_t appStartedNumber;
    // 1 once the player has answered the prompt, else 0 (mirrors the stored "alreadyRated").
    static int32_t alreadyRated;
};

namespace nest {

// Every flag above back to its launch value.
void resetPlayFlags();

}  // namespace nest
