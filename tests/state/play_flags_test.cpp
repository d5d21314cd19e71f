// The app-wide object's creation step and the tutorial's instance.

#include <gtest/gtest.h>

#include "game/room/tutorial.h"
#include "game/state/global_variables.h"
#include "state/state_fixture.h"

namespace tn::test {
namespace {

using PlayFlagsTest = StateTest;

TEST_F(PlayFlagsTest, GlobalVariablesSetsItsValuesWhenCreatedAndSurvivesSceneLoads) {
    // Starts as true so that the false below proves that creating the object wrote it.
    GlobalVariables::firstTimeMainScene = true;
    std::string error;
    ASSERT_TRUE(world().loadSceneNow("Start", &error)) << error;
    EXPECT_EQ(GlobalVariables::applicationID, "com.Vardelline");
    EXPECT_FALSE(GlobalVariables::firstTimeMainScene);

    ASSERT_TRUE(world().loadScene("Next", &error)) << error;
    // The switch asked for by loadScene is checked after one frame has run, unlike loadSceneNow
    // above, whose effects are checked at once.
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Next");
    const SceneObject* globals = world().findByName("Globals");
    // Stops the test here on null, because the next line dereferences the pointer.
    ASSERT_NE(globals, nullptr);
    EXPECT_NE(globals->get<GlobalVariables>(), nullptr);
}

TEST_F(PlayFlagsTest, DestroyedTutorialClearsItsInstance) {
    SceneObject& holder = world().createObject("Main Camera");
    Tutorial* tutorial = holder.add<Tutorial>();
    // Set by hand, so the test does not rely on when the component registers itself.
    Tutorial::Instance = tutorial;
    holder.destroy();
    backend.stepFrames(1);
    EXPECT_EQ(Tutorial::Instance, nullptr);
}

}  // namespace
}  // namespace tn::test
