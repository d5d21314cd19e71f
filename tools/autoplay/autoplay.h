#pragma once
// The autoplay bot (`tidynest --headless --autoplay [--room N]`): starts the game as a player
// does (intro, home screen, map), picks the room on the map, plays it to the end by taps and
// drags (RoomPlayer), then goes on to the next room with the level-completed pop-up's button,
// or through the map after a room it could not finish. Adverts that show are closed once their
// close button appears, as a player would. One line per finished task, a summary per room.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/pace.h"
#include "tools/autoplay/room_player.h"

namespace tn {
class HeadlessBackend;
}

namespace tn::autoplay {

struct AutoplayOptions {
    std::optional<int> room;  // that room alone; none: rooms 1 to 8 in turn
    Pace pace;
    std::function<void(const std::string& line)> output;
    // Draws the frame on the screen now for a room's moment ("start", "tidy"; and "won" for the
    // last room, once the final pop-up has arrived).
    std::function<void(int room, const std::string& moment)> picture;
    // Turns the tap-to-place option on in the settings pop-up first, then never drags: every
    // thing and tool is picked up by one tap and put down by another.
    bool tapToPlace = false;
};

struct AutoplayResult {
    std::vector<RoomResult> rooms;
    std::string trouble;  // what kept the bot from reaching or leaving a room
    // Pointer moves the bot made while pressing: none means no drag could ever begin.
    int pressedMoves = 0;
    bool allFinished() const;
    int tasksDone() const;
};

// Plays on a fresh game: the backend has loaded nothing yet.
AutoplayResult runAutoplay(HeadlessBackend& backend, const AutoplayOptions& options);

// "room 2: finished, 27 of 27 tasks, 2:31 left".
std::string summaryLine(const RoomResult& room);

}  // namespace tn::autoplay
