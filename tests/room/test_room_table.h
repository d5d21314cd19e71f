#pragma once
// The compact test room (the scene "TestRoom" of the overlay tests/data/room) is played as room 1
// with a table of its own, content/rooms/room1.tsv beside the scene. The table is read with the
// game's own reader and put in room 1's place before the scene loads; the real room controller
// then builds the room from it, the overlay's anchors and its item templates, as it builds any
// room. ItemsData::ResetLaunchValues() brings the built-in table of room 1 back.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "game/content/items_data.h"
#include "game/content/room_text_parser.h"
#include "game/room/room_scene.h"

namespace tn::test {

// The room number the test room is played as: a room with the three tools.
inline constexpr int32_t kTestRoomNumber = 1;

// `overlayDir` is the test room's overlay. Empty on success, else what is wrong with the table.
inline std::string useTestRoomTable(const std::string& overlayDir) {
    const std::string path = overlayDir + "/content/rooms/room1.tsv";
    std::ifstream in(path, std::ios::binary);
    if (!in) return path + ": cannot be read";
    std::ostringstream text;
    text << in.rdbuf();
    nest::ParsedRoomText parsed = nest::ParseRoomText(text.str());
    if (!parsed.ok()) return path + ": " + parsed.error;
    ItemsData::Rooms[0] = std::move(parsed.table);
    RoomScene::selectedRoom = kTestRoomNumber;
    return {};
}

}  // namespace tn::test
