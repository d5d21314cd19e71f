#pragma once
// The room tables as the designers wrote them (assets/content/rooms/room<n>.tsv), built into the
// program. The definition is generated at build time by embed_room_text.cmake.

#include <cstdint>
#include <string_view>

namespace nest {

// The text of room 1 to kRoomCount (room_count.h); empty for any other number.
std::string_view RoomText(int32_t room);

}  // namespace nest
