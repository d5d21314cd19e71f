// The shared play flags and the app-wide values: what a launch starts with, and the app-wide
// object's creation step.

#include <gtest/gtest.h>

#include "game/room/cleaning_tool.h"
#include "game/room/tutorial.h"
#include "game/state/global_variables.h"
#include "state/state_fixture.h"

namespace tn::test {
namespace {

using PlayFlagsTest = StateTest;

TEST(LaunchState, AProcessStartsPausedWithNothingInHand) {
    const GameStateSnapshot& start = processStartState();
    EXPECT_TRUE(start.bPause) << "nothing in a room answers input until the room starts";
    EXPECT_EQ(start.activeToolNo, 0);
    EXPECT_EQ(start.activeMenu, "");
    EXPECT_EQ(start.tutorialInstance, nullptr);
    EXPECT_EQ(start.applicationID, "") << "set only when the app-wide object is created";

    // Every other field: the launch values the test reset helper also writes.
    resetGameState();
    const GameStateSnapshot launch = GameStateSnapshot::capture();
    EXPECT_TRUE(start == launch) << "at process start:\n"
                                 << start.describe() << "\nexpected:\n"
                                 << launch.describe();
}

TEST_F(PlayFlagsTest, GlobalVariablesSetsItsValuesWhenCreatedAndSurvivesSceneLoads) {
    GlobalVariables::firstTimeMainScene = true;
    std::string error;
    ASSERT_TRUE(world().loadSceneNow("Start", &error)) << error;
    EXPECT_EQ(GlobalVariables::applicationID, "com.Vardelline");
    EXPECT_FALSE(GlobalVariables::firstTimeMainScene);

    ASSERT_TRUE(world().loadScene("Next", &error)) << error;
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Next");
    const SceneObject* globals = world().findByName("Globals");
    ASSERT_NE(globals, nullptr);
    EXPECT_NE(globals->get<GlobalVariables>(), nullptr);
}

TEST_F(PlayFlagsTest, DestroyedTutorialClearsItsInstance) {
    SceneObject& holder = world().createObject("Main Camera");
    Tutorial* tutorial = holder.add<Tutorial>();
    Tutorial::Instance = tutorial;
    holder.destroy();
    backend.stepFrames(1);
    EXPECT_EQ(Tutorial::Instance, nullptr);
}

TEST(CleaningToolTools, ForwardToTheRoomContent) {
    EXPECT_EQ(CleaningTool::ReturnRoomTools(3),
              (std::array<ToolType, 3>{ToolType::duster, ToolType::brush, ToolType::sponge}));
    EXPECT_EQ(CleaningTool::ReturnRoomTools(9),
              (std::array<ToolType, 3>{ToolType::none, ToolType::none, ToolType::none}));
}

}  // namespace
}  // namespace tn::test
