#pragma once
// Each room's background offset, from assets/content/rooms/backgrounds.tsv (built into the
// game): how far the room's background picture, and the hint layer's copy of it, is moved up
// (+) or down (-) in interface units when the room is built.

#include <cstdint>
#include <optional>

#include "game/content/room_count.h"

namespace nest {

// The room's offset; nothing for a number that is no room (its background stays put).
std::optional<float> RoomBackgroundOffset(int32_t room);

}  // namespace nest
