#pragma once
// The gate every item and tool tests first while the tutorial is on.

namespace nest {

// The tutorial runs and is not yet completed (TutorialFlags::bTutorial set while
// GameData::TutorialShown is 0): items and tools answer only the lesson of the moment.
bool tutorialRuns();

}  // namespace nest
