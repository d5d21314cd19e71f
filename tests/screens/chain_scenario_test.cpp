// The scenario that walks the whole chain of screens, as a player would, runs green.

#include <fstream>
#include <sstream>

#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "screens/screens_fixture.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

// Reads a script file and hands its text to the scenario runner, which plays it on the headless
// game. The test then checks the scene and the static game state that the run leaves behind. A
// file that cannot be opened gives an empty string, so the test asserts on the text before running
// it.
std::string readScript(const std::string& name) {
    std::ifstream in(std::string(TIDYNEST_TEST_DATA) + "/../../tools/scenario/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ChainScenarioTest : public ScreenTest {};

TEST_F(ChainScenarioTest, LaunchToRoomOneAndBackHomeByTapsAndTheBackKey) {
    const std::string script = readScript("menus_to_room_and_back.txt");
    ASSERT_FALSE(script.empty());
    // The callback drops the text it is given; when a step fails, the script line and reason come
    // back through `failure` instead.
    scenario::Runner runner(backend, [](const std::string&) {});
    scenario::Failure failure;
    EXPECT_TRUE(runner.runText(script, failure))
        << "line " << failure.line << ": " << failure.message;
    EXPECT_EQ(world().sceneName(), "Home");
    EXPECT_EQ(GameData::CurrentLevel, 1);
    EXPECT_EQ(RoomScene::selectedRoom, 1);
    EXPECT_EQ(GameData::LastLevel, 1) << "the map was left through its question";
}

}  // namespace
}  // namespace tn::test
