#include "game/content/items_data.h"

#include <cstdio>
#include <utility>

#include "game/content/room_text.h"
#include "game/content/room_text_parser.h"

RoomTable ItemsData::Room1;
RoomTable ItemsData::Room2;
RoomTable ItemsData::Room3;
RoomTable ItemsData::Room4;
RoomTable ItemsData::Room5;
RoomTable ItemsData::Room6;
RoomTable ItemsData::Room7;
RoomTable ItemsData::Room8;
RoomTable ItemsData::noRoom;
RoomTable* ItemsData::ActiveRoom = &ItemsData::noRoom;

namespace {

RoomTable* TableOf(int32_t room) {
    switch (room) {
        case 1:
            return &ItemsData::Room1;
        case 2:
            return &ItemsData::Room2;
        case 3:
            return &ItemsData::Room3;
        case 4:
            return &ItemsData::Room4;
        case 5:
            return &ItemsData::Room5;
        case 6:
            return &ItemsData::Room6;
        case 7:
            return &ItemsData::Room7;
        case 8:
            return &ItemsData::Room8;
        default:
            return nullptr;
    }
}

}  // namespace

void ItemsData::ResetLaunchValues() {
    for (RoomTable* table : {&Room1, &Room2, &Room3, &Room4, &Room5, &Room6, &Room7, &Room8})
        *table = RoomTable{};
    ActiveRoom = &noRoom;
}

void ItemsData::Init(int32_t room) {
    RoomTable* const table = TableOf(room);
    if (!table) return;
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
    ActiveRoom = table;
}
