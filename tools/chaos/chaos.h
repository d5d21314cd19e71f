#pragma once
// The chaos mode (`tidynest --headless --chaos SEED --events N`): a careless player on every
// screen of the game. From the intro on it sends random events through the host's pointer path
// — taps on buttons, pop-up buttons and random points, drags of the room's things and tools to
// random places, the bot's own tidying moves now and then so rooms get won, back presses and
// pauses of random length — and after every event checks that no task was reported twice, that
// the level never counts more finished tasks than it has, and that the game logged no error.
// The same seed plays the same run, so a failure can be replayed.

#include <cstdint>
#include <functional>
#include <string>

namespace tn {
class HeadlessBackend;
}

namespace tn::chaos {

struct ChaosOptions {
    uint32_t seed = 1;
    int64_t events = 1000;
    // Where the run begins: the intro (the whole game), or "Room" for the room that
    // RoomScene::selectedRoom names.
    std::string firstScene = "Intro";
    // Progress lines (every few thousand events) and the failure report.
    std::function<void(const std::string& line)> output;
    // Runs after each event, before its check (the number is 1-based): a test's way to break
    // the game on purpose and see the check notice.
    std::function<void(int64_t event)> afterEvent;
};

struct ChaosResult {
    int64_t events = 0;       // events sent before the run ended
    int64_t failedEvent = 0;  // 1-based number of the event after which a check failed; 0: none
    std::string failure;      // what the check found, with the event that led to it
    int roomsEntered = 0;     // times the scene "Room" was loaded
    int roomsWon = 0;         // levels whose every task was done
    int tasksDone = 0;        // tasks reported over the whole run
    std::string scenesSeen;   // the names of the scenes visited, in first-visit order
    std::string roomsSeen;    // the rooms entered, in first-visit order: "1, 3, 2"
    double gameSeconds = 0;   // game time the run took
    bool passed() const { return failure.empty(); }
};

// Plays on a fresh game: the backend has loaded nothing yet; its random seed should be `seed`
// too, so the game's own chances repeat with the run.
ChaosResult runChaos(HeadlessBackend& backend, const ChaosOptions& options);

}  // namespace tn::chaos
