// The room's scenario scripts in tools/scenario, played on the game's own content exactly as
// `tidynest --headless --script` plays them: room 1 tidied to a win, left until time is up, and
// its pop-ups opened and closed by buttons and the back key in the order that once froze it.

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "game/ads/simulated/simulated_ad_networks.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

std::string scriptText(const std::string& name) {
    std::ifstream in(std::string(TIDYNEST_SCENARIO_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct RoomScript {
    const char* file;
    float frameTime;  // a coarser clock lets the five-minute level pass quickly
};

class RoomScripts : public ::testing::TestWithParam<RoomScript> {
protected:
    RoomScripts() { resetGameStatics(); }
    ~RoomScripts() override { resetGameStatics(); }
};

TEST_P(RoomScripts, PassEveryCheck) {
    HeadlessOptions options = gameOptions(TIDYNEST_ASSET_DIR);
    options.randomSeed = 5489u;  // as the game runs scripts
    options.frameTime = GetParam().frameTime;
    HeadlessBackend backend(options);
    backend.world().system<nest::SimulatedAdNetworks>()->setFill(nest::AdFill::Fail);
    const std::string text = scriptText(GetParam().file);
    ASSERT_FALSE(text.empty()) << GetParam().file;
    scenario::Runner runner(backend, [](const std::string&) {});
    scenario::Failure failure;
    EXPECT_TRUE(runner.runText(text, failure))
        << GetParam().file << ":" << failure.line << ": " << failure.message;
}

INSTANTIATE_TEST_SUITE_P(Room1, RoomScripts,
                         ::testing::Values(RoomScript{"room1_win.txt", 1.f / 60.f},
                                           RoomScript{"room1_timeout.txt", 1.f / 10.f},
                                           RoomScript{"room1_more_games_then_pause.txt",
                                                      1.f / 60.f}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace tn::test
