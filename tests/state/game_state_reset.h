#pragma once
// The game's static state lives for the whole test process. Tests that touch it reset it to the
// values a fresh launch starts with, so no test sees another's leftovers.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tn::test {

// Every static field of the run's state and the shared play flags.
struct GameStateSnapshot {
    int32_t CurrentLevel, LastLevel, TimeLeft;
    bool bOutOfTime;
    int32_t VideoBonusTime, CompletedTasks, TotalTasks, HintsLeft, VideoHints;
    bool bWatchVideoReady, bWatchVideoStart;
    float AnimationInactiveTime;
    bool TestTutorial;
    int32_t TutorialShown;
    std::string applicationID;
    bool firstTimeMainScene;
    bool bPause, bTaskAnim, bMoreOptionsMenu;
    int32_t selectedRoom;
    std::array<int32_t, 3> ToolActionsLeft;
    bool itemCleaning;
    float TopBorder, LeftBorder;
    int32_t activeToolNo;
    bool toolCleaning;
    bool bTutorial;
    int32_t TutorialPhase;
    const void* tutorialInstance;
    std::string activeMenu;
    bool bStartInterstitalShown;
    std::vector<std::string> backKeyStack;
    int32_t appStartedNumber, alreadyRated;

    static GameStateSnapshot capture();
    friend bool operator==(const GameStateSnapshot&, const GameStateSnapshot&) = default;
    // "name=value" per line, for failure messages.
    std::string describe() const;
};

// The state as the process started, taken before the first test ran.
const GameStateSnapshot& processStartState();

// Puts every static field back to its launch value.
void resetGameState();

}  // namespace tn::test
