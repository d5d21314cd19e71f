/*
 * Copies the game's static fields into a snapshot, prints such a snapshot as text, and writes
 * fixed launch values back into the fields. A gtest environment takes one snapshot before the
 * first test, and processStartState hands it out from then on. The reset uses its own literals
 * rather than that snapshot, so the two can be compared to show whether the literals still match
 * what the process started with. A new static field therefore has to be added to the struct, the
 * capture, the text and the reset alike.
 */
#include "state/game_state_reset.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/room/cleaning_tool.h"
#include "game/room/item.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/global_variables.h"
#include "game/ui/daily_rewards.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"
#include "game/ui/rate.h"

namespace tn::test {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics are initialised. Until SetUp assigns it, it holds zeros, empty strings and null.
GameStateSnapshot& startState() {
    static GameStateSnapshot state{};
    return state;
}

// Runs after all static initialisation and before the first test.
class CaptureStartState : public ::testing::Environment {
public:
    void SetUp() override { startState() = GameStateSnapshot::capture(); }
};

// gtest owns registered environments.
[[maybe_unused]] ::testing::Environment* const kCaptureStartState =
    ::testing::AddGlobalTestEnvironment(new CaptureStartState);

}  // namespace

// The values fill the struct by position, so their order must match the declaration order in the
// header. Swapping two neighbours of the same type, such as HintsLeft and VideoHints, would still
// compile and mislabel both. Item::bCleaning lands in itemCleaning and CleaningTool::bCleaning in
// toolCleaning.
GameStateSnapshot GameStateSnapshot::capture() {
    return {GameData::CurrentLevel,
            GameData::LastLevel,
            GameData::TimeLeft,
            GameData::bOutOfTime,
            GameData::VideoBonusTime,
            GameData::CompletedTasks,
            GameData::TotalTasks,
            GameData::HintsLeft,
            GameData::VideoHints,
            GameData::bWatchVideoReady,
            GameData::bWatchVideoStart,
            GameData::AnimationInactiveTime,
            GameData::TestTutorial,
            GameData::TutorialShown,
            GlobalVariables::applicationID,
            GlobalVariables::firstTimeMainScene,
            RoomScene::bPause,
            RoomScene::bTaskAnim,
            RoomScene::bMoreOptionsMenu,
            RoomScene::selectedRoom,
            RoomScene::ToolActionsLeft,
            Item::bCleaning,
            Item::TopBorder,
            Item::LeftBorder,
            CleaningTool::activeToolNo,
            CleaningTool::bCleaning,
            Tutorial::bTutorial,
            Tutorial::TutorialPhase,
            Tutorial::Instance,
            MenuManager::activeMenu,
            MenuManager::bStartInterstitalShown,
            EscapeButtonManager::EscapeButonFunctionStack.entries(),
            Rate::appStartedNumber,
            Rate::alreadyRated};
}

// Flags print as 0 or 1. The back key stack shows only its size, while operator== compares the
// entries themselves, so two unequal snapshots can print the same text when just the entries
// differ.
std::string GameStateSnapshot::describe() const {
    std::ostringstream o;
    o << "CurrentLevel=" << CurrentLevel << " LastLevel=" << LastLevel << " TimeLeft=" << TimeLeft
      << " bOutOfTime=" << bOutOfTime << " VideoBonusTime=" << VideoBonusTime
      << " CompletedTasks=" << CompletedTasks << " TotalTasks=" << TotalTasks
      << " HintsLeft=" << HintsLeft << " VideoHints=" << VideoHints
      << " bWatchVideoReady=" << bWatchVideoReady << " bWatchVideoStart=" << bWatchVideoStart
      << " AnimationInactiveTime=" << AnimationInactiveTime << " TestTutorial=" << TestTutorial
      << " TutorialShown=" << TutorialShown << "\napplicationID='" << applicationID
      << "' firstTimeMainScene=" << firstTimeMainScene << "\nbPause=" << bPause
      << " bTaskAnim=" << bTaskAnim << " bMoreOptionsMenu=" << bMoreOptionsMenu
      << " selectedRoom=" << selectedRoom << " ToolActionsLeft=" << ToolActionsLeft[0] << ","
      << ToolActionsLeft[1] << "," << ToolActionsLeft[2] << "\nItem::bCleaning=" << itemCleaning
      << " TopBorder=" << TopBorder << " LeftBorder=" << LeftBorder
      << " activeToolNo=" << activeToolNo << " CleaningTool::bCleaning=" << toolCleaning
      << "\nbTutorial=" << bTutorial << " TutorialPhase=" << TutorialPhase
      << " Instance=" << tutorialInstance << " activeMenu='" << activeMenu
      << "' bStartInterstitalShown=" << bStartInterstitalShown
      << " backKeyStack=" << backKeyStack.size() << " appStartedNumber=" << appStartedNumber
      << " alreadyRated=" << alreadyRated;
    return o.str();
}

// Returns a reference to the one stored snapshot, which lasts until the process ends. It is
// meaningful only once the environment's SetUp has run, so from inside a test and not from a
// static initialiser.
const GameStateSnapshot& processStartState() {
    return startState();
}

// The values belong together: TimeLeft is 285 because CurrentLevel is 1, the seconds a new level
// gives room 1. LastLevel 8 means that all eight rooms are open. Preferences are not touched here,
// only memory.
void resetGameState() {
    GameData::CurrentLevel = 1;
    GameData::LastLevel = 8;
    GameData::TimeLeft = 285;
    GameData::bOutOfTime = false;
    GameData::VideoBonusTime = 60;
    GameData::CompletedTasks = 0;
    GameData::TotalTasks = 24;
    GameData::HintsLeft = 3;
    GameData::VideoHints = 2;
    GameData::bWatchVideoReady = false;
    GameData::bWatchVideoStart = false;
    GameData::AnimationInactiveTime = 3.0f;
    GameData::TestTutorial = false;
    GameData::TutorialShown = 1;
    GlobalVariables::applicationID.clear();
    GlobalVariables::firstTimeMainScene = false;
    RoomScene::bPause = true;
    RoomScene::bTaskAnim = false;
    RoomScene::bMoreOptionsMenu = false;
    RoomScene::selectedRoom = 1;
    RoomScene::ToolActionsLeft = {0, 0, 0};
    Item::bCleaning = false;
    Item::TopBorder = 0.f;
    Item::LeftBorder = 0.f;
    CleaningTool::activeToolNo = 0;
    CleaningTool::bCleaning = false;
    Tutorial::bTutorial = false;
    Tutorial::TutorialPhase = 0;
    // Drops the pointer without destroying what it pointed to; the snapshot likewise holds only
    // the address and owns nothing.
    Tutorial::Instance = nullptr;
    MenuManager::activeMenu.clear();
    MenuManager::bStartInterstitalShown = false;
    EscapeButtonManager::EscapeButonFunctionStack.clear();
    Rate::appStartedNumber = 0;
    Rate::alreadyRated = 0;
    // The snapshot has no field for LevelReward, so comparing snapshots says nothing about this
    // one.
    DailyRewards::LevelReward = 0;
}

}  // namespace tn::test
