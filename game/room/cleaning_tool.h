#pragma once
// A cleaning tool of the room's tool bar (duster, brush, sponge), dragged over dirt to wipe it.
// For now it carries the tools' shared play flags; it grows with the room work.

#include <array>
#include <cstdint>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "game/content/tool_type.h"

class CleaningTool : public tn::Component {
public:
    // ToolNo (1 to 3) of the tool in hand, cleaning or flying home; 0 when none.
    static int32_t activeToolNo;
    // A tool's cleaning animation is running.
    static bool bCleaning;

    // The room's tools in tool-bar order (none, none, none outside rooms 1 to 8).
    static std::array<ToolType, 3> ReturnRoomTools(int32_t room);

    static void describe(tn::ClassBuilder<CleaningTool>& /*c*/) {}
};
