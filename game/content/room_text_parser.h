#pragma once
// Reads a room table from the designers' tab-separated text.
//
// The first line names the columns: "key" and ItemData field names, in any order, each at most
// once; "key" and "ACTION" must be there. Every further line is one record, added in line order.
// An empty cell (or a missing trailing cell) keeps the field's default. Cell formats:
//   ACTION, TOOL         value names ("moveAndChangeSprite", "duster")
//   SCALE                "<x>x<y>", e.g. "40x30"
//   START_ROT            integer degrees
//   END_ROT, END_SCALE_FACTOR   decimal numbers ("-999", "0.01", "0.701")
//   DESTROY_WITH_I_H     "true" or "false"
//   other fields         the text as written
// Blank lines and lines starting with "#" are skipped; spaces around a cell are ignored.

#include <string>
#include <string_view>

#include "game/content/room_table.h"

namespace nest {

struct ParsedRoomText {
    RoomTable table;    // every record, when error is empty
    std::string error;  // "line <n>: <what is wrong>"; empty on success
    bool ok() const { return error.empty(); }
};

ParsedRoomText ParseRoomText(std::string_view text);

}  // namespace nest
