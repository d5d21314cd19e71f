/*
 * Answers from kToolBar: a valid room number gets the whole bar copied slot by slot, and tool
 * numbers become layer names.
 */
#include "game/content/room_tools.h"

#include "game/content/room_count.h"

namespace nest {

RoomTools ReturnRoomTools(int32_t room) {
    RoomTools tools = kNoTools;
    if (!isRoom(room)) return tools;
    for (size_t i = 0; i < kToolBar.size(); ++i)
        tools[i] = kToolBar[i].tool;
    return tools;
}

std::string ToolLayer(int32_t toolNo) {
    return "Tool" + std::to_string(toolNo) + "Interact";
}

}  // namespace nest
