#include "game/room/cleaning_tool.h"

#include "game/content/room_tools.h"

int32_t CleaningTool::activeToolNo = 0;
bool CleaningTool::bCleaning = false;

std::array<ToolType, 3> CleaningTool::ReturnRoomTools(int32_t room) {
    return ::ReturnRoomTools(room);
}
