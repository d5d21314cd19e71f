#pragma once
// The rooms the benchmarks play: the compact test room and synthetic rooms of any number of
// the game's real item templates, on the headless backend.

#include <string>

#include "backends/headless/headless_backend.h"

namespace tn::bench {

// The options of a headless game that can load "TestRoom" and the synthetic rooms.
HeadlessOptions roomOptions();
// Puts the test room's table in room 1's place, for the room controller to build the test room
// from; empty on success, else what is wrong.
std::string useTestRoom();
// The scene name of a room like the test room, without its controller, whose room holds `items`
// items, each one of the game's item templates in turn, spread over the screen. Written once
// per size.
std::string syntheticRoom(int items);

}  // namespace tn::bench
