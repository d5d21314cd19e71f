#pragma once
// The item tables of the eight rooms and the table of the room being played.

#include <cstdint>

#include "game/content/room_table.h"

class ItemsData {
public:
    static RoomTable Room1;
    static RoomTable Room2;
    static RoomTable Room3;
    static RoomTable Room4;
    static RoomTable Room5;
    static RoomTable Room6;
    static RoomTable Room7;
    static RoomTable Room8;
    // The table of the room set up last; before the first Init, a separate empty table.
    static RoomTable* ActiveRoom;

    // For a room from 1 to 8: fills its table on the first call (later calls leave it as it is)
    // and points ActiveRoom at that very table. Any other room number changes nothing.
    static void Init(int32_t room);

    // Empties every table, so the next Init builds it again, and points ActiveRoom at the empty
    // table, as at launch.
    static void ResetLaunchValues();

private:
    static RoomTable noRoom;
};
