#pragma once
// The tutorial's phases: the values of TutorialFlags::TutorialPhase (play_flags.h), one name for
// each. The tutorial, the items, the tools and the hints move the tutorial on by setting them.

#include <cstdint>

namespace nest::phase {

inline constexpr int32_t kReset = 0;          // set at launch and by GameData::Init
inline constexpr int32_t kToolLessonDue = 1;  // the tool lesson is to be shown
inline constexpr int32_t kToolTurn = 2;       // the player may drag tool 1
inline constexpr int32_t kToolDone = 3;       // a stroke of tool 1 has cleaned dirt
inline constexpr int32_t kTapTurn = 4;        // the player may tap the item of F2Start
inline constexpr int32_t kTapDone = 5;        // that item was tapped
inline constexpr int32_t kDragLessonDue = 6;  // the drag lesson is to be shown
inline constexpr int32_t kDragTurn = 7;       // the player may drag the item of F3Start
inline constexpr int32_t kDragDone = 8;       // that item has snapped into its place
inline constexpr int32_t kHintTurn = 9;       // the player may press the hint button
inline constexpr int32_t kHintPressed = 10;   // the hint button was pressed
inline constexpr int32_t kOver = 100;         // the tutorial is over

}  // namespace nest::phase
