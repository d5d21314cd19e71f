#pragma once
// The room's tool bar: which cleaning tools it holds, in which order, made from which template in
// which bay. This list is the one place the number of tool slots comes from.

#include <array>
#include <cstdint>
#include <string>

#include "game/content/tool_type.h"

namespace nest {

struct ToolSlot {
    ToolType tool;
    const char* templatePath;  // the tool's template, "Prefabs/Tools/Duster"
    const char* bay;           // the scene object it is made in, "Tool01Mask"
};

// Left to right: the tool in slot i is tool number i + 1 (CleaningTool::ToolNo).
inline constexpr std::array kToolBar = {
    ToolSlot{ToolType::duster, "Prefabs/Tools/Duster", "Tool01Mask"},
    ToolSlot{ToolType::brush, "Prefabs/Tools/Brush", "Tool02Mask"},
    ToolSlot{ToolType::sponge, "Prefabs/Tools/Sponge", "Tool03Mask"},
};

// How many tools the bar holds: tool numbers run from 1 to kToolSlots.
inline constexpr int32_t kToolSlots = static_cast<int32_t>(kToolBar.size());

// One entry per slot of the bar.
using RoomTools = std::array<ToolType, kToolSlots>;

// Every slot empty.
inline constexpr RoomTools kNoTools = [] {
    RoomTools none{};
    none.fill(ToolType::none);
    return none;
}();

// The tool bar's tools for every room of the game (the duster, the brush and the sponge); any
// other number gets none in every slot.
RoomTools ReturnRoomTools(int32_t room);

// The physics layer of the dirt that tool number `toolNo` wipes: "Tool2Interact".
std::string ToolLayer(int32_t toolNo);

}  // namespace nest
