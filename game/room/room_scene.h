#pragma once
// The room scene controller: builds one level from its room table, counts its tasks and ends it.
// For now it carries the room's shared play flags; it grows with the room work.

#include <array>
#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"

class RoomScene : public tn::Component {
public:
    // Play is halted: items take no taps or drags, the timer does not count. True from the
    // start of the process until the room's start-up clears it.
    static bool bPause;
    // A task animation, tool stroke or task particle flight is under way.
    static bool bTaskAnim;
    // The room's more-options menu is open.
    static bool bMoreOptionsMenu;
    // Room to build when the room scene starts, 1 to 8.
    static int32_t selectedRoom;
    // Entry i - 1: dirt items that tool i still has to clean.
    static std::array<int32_t, 3> ToolActionsLeft;

    static void describe(tn::ClassBuilder<RoomScene>& /*c*/) {}
};
