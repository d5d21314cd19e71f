/*
 * Builds each room's item table from its embedded text on first use and keeps it for later visits.
 * Init selects the active table, which other code reads through a pointer into the static array.
 * ResetLaunchValues returns to the unselected, empty state.
 */
#include "game/content/items_data.h"

#include <cstdio>
#include <utility>

#include "game/content/room_text.h"
#include "game/content/room_text_parser.h"

std::array<RoomTable, nest::kRoomCount> ItemsData::Rooms;
RoomTable ItemsData::noRoom;
RoomTable* ItemsData::ActiveRoom = &ItemsData::noRoom;

void ItemsData::ResetLaunchValues() {
    for (RoomTable& table : Rooms)
        table = RoomTable{};
    // Otherwise the pointer would still select a room's table, now emptied.
    ActiveRoom = &noRoom;
}

void ItemsData::Init(int32_t room) {
    if (!nest::isRoom(room)) return;
    RoomTable* const table = &Rooms[static_cast<size_t>(room - 1)];
    // Emptiness is the only sign that a table is unfilled, so a room whose text failed to parse is
    // parsed again on the next Init.
    if (table->empty()) {
        nest::ParsedRoomText parsed = nest::ParseRoomText(nest::RoomText(room));
        if (parsed.ok()) {
            *table = std::move(parsed.table);
        } else {
            // The built-in tables are checked by the content tests; this only guards an edit.
            std::fprintf(stderr, "room %d table: %s\n", static_cast<int>(room),
                         parsed.error.c_str());
        }
    }
    // Also reached after a failed parse; the active table is then the room's empty one, not the
    // previous room's.
    ActiveRoom = table;
}
