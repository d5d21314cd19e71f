#pragma once
// The item tables of the rooms and the table of the room being played.

#include <array>
#include <cstdint>

#include "game/content/room_count.h"
#include "game/content/room_table.h"

class ItemsData {
public:
    // Rooms[n - 1]: the table of room n (Room1, Room2, ... of the design), one per room.
    static std::array<RoomTable, nest::kRoomCount> Rooms;
    // The table of the room set up last; before the first Init, a separate empty table.
    static RoomTable* ActiveRoom;

    // For a room of the game (nest::isRoom): fills its table on the first call (later calls
    // leave it as it is) and points ActiveRoom at that very table. Any other room number changes
    // nothing.
    static void Init(int32_t room);

    // Empties every table, so the next Init builds it again, and points ActiveRoom at the empty
    // table, as at launch.
    static void ResetLaunchValues();

private:
    static RoomTable noRoom;
};
