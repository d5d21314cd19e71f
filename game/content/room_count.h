#pragma once
// How many rooms the game has: one for each room table in assets/content/rooms/ (room1.tsv up to
// room<n>.tsv, none missing), counted by the build (game/CMakeLists.txt). Rooms are numbered 1
// to kRoomCount alike in the tables, resource paths ("Items/Room3"), scene objects
// ("ImageBG/Room3") and GameData::CurrentLevel; the last room ends the game.

#include <cstdint>

#ifndef TIDYNEST_ROOM_COUNT
#error "TIDYNEST_ROOM_COUNT is set by game/CMakeLists.txt, which counts the room tables"
#endif

namespace nest {

inline constexpr int32_t kRoomCount = TIDYNEST_ROOM_COUNT;
static_assert(kRoomCount >= 1);

// A room of the game: 1 to kRoomCount.
constexpr bool isRoom(int32_t room) {
    return room >= 1 && room <= kRoomCount;
}

}  // namespace nest
