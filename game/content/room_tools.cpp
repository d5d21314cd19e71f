#include "game/content/room_tools.h"

#include "game/content/room_count.h"
namespace nest {

std::array<ToolType, 3> ReturnRoomTools(int32_t room) {
    std::array<ToolType, 3> tools = {ToolType::none, ToolType::none, ToolType::none};
    if (isRoom(room)) tools = {ToolType::duster, ToolType::brush, ToolType::sponge};
    return tools;
}

}  // namespace nest
