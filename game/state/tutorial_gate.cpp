/*
 * Joins two flags, so setting TutorialShown closes the gate even while bTutorial stays set.
 */
#include "game/state/tutorial_gate.h"

#include "game/state/game_data.h"
#include "game/state/play_flags.h"

namespace nest {

bool tutorialRuns() {
    return TutorialFlags::bTutorial && GameData::TutorialShown == 0;
}

}  // namespace nest
