#pragma once
// The cleaning tools a room offers, in tool-bar order.

#include <array>
#include <cstdint>

#include "game/content/tool_type.h"

namespace nest {

// Positions 1, 2, 3 are the duster, the brush and the sponge for every room from 1 to 8;
// any other room gets none, none, none.
std::array<ToolType, 3> ReturnRoomTools(int32_t room);

}  // namespace nest
