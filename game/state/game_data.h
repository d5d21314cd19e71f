#pragma once
// The progress of the run and of the level being played, as static fields that every part of
// the game reads and writes directly. Only "LastLevel" and "TUTORIAL" are stored between
// launches; everything else starts at these values at every launch.

#include <cstdint>

class GameData {
public:
    GameData() = delete;

    static int32_t CurrentLevel;         // room being played, 1 to nest::kRoomCount
    static int32_t LastLevel;            // highest room open in this run (all rooms at launch)
    static int32_t TimeLeft;             // seconds left in the level
    static bool bOutOfTime;              // the level timer has run out
    static int32_t VideoBonusTime;       // seconds a watched video gives back
    static int32_t CompletedTasks;       // tasks finished in this level
    static int32_t TotalTasks;           // tasks of this level (24: room 1's count)
    static int32_t HintsLeft;            // free hints left in this level
    static int32_t VideoHints;           // rewarded videos for a hint still allowed in this level
    static bool bWatchVideoReady;        // last known answer whether a rewarded video can be shown
    static bool bWatchVideoStart;        // the player asked for a rewarded video in this level
    static float AnimationInactiveTime;  // seconds until the input blocker drops after resume
    static bool TestTutorial;            // developer switch: run the tutorial at every room start
    static int32_t TutorialShown;        // 1 when the tutorial counts as completed, 0 while due

    // Counters of a new level for CurrentLevel: 300 - 15 x room seconds, 3 hints, 2 video hints,
    // no tasks done, time not out. TotalTasks is left alone.
    static void SetNewLevel();
    // After a won room 1 to 7: opens the next room when the won room was the last open one, and
    // stores LastLevel when it exceeds the stored value. Not flushed.
    static void UnlockLevel();
    // Marks the tutorial completed and stores it. Not flushed.
    static void TuturialOver();
    // Clears the out-of-time flag and loads the tutorial state. It stores the tutorial as
    // completed first, so the tutorial never runs unless TestTutorial is set. Not flushed.
    static void Init();

    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();
};
