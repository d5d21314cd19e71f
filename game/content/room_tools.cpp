#include "game/content/room_tools.h"

namespace nest {

std::array<ToolType, 3> ReturnRoomTools(int32_t room) {
    std::array<ToolType, 3> tools = {ToolType::none, ToolType::none, ToolType::none};
    if (room >= 1 && room <= 8) tools = {ToolType::duster, ToolType::brush, ToolType::sponge};
    return tools;
}

}  // namespace nest
