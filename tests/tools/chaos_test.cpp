// The chaos mode: a short careless run over the game's own screens finds nothing, a fault put
// in on purpose is caught after the event that made it, and the same seed replays the run to
// the same failure.

#include <array>
#include <cstdio>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "engine/core/world.h"
#include "game/state/game_data.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/run_command.h"
#include "tools/autoplay/task_witness.h"
#include "tools/chaos/chaos.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

HeadlessOptions chaosGame(uint32_t seed) {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.randomSeed = seed;
    o.frameTime = 1.f / 30.f;  // the same game on a coarser clock: fewer frames per event
    return o;
}

class ChaosTest : public ::testing::Test {
protected:
    ChaosTest() { resetGameStatics(); }
    ~ChaosTest() override { resetGameStatics(); }
};

TEST_F(ChaosTest, AShortRunOverTheScreensAndARoomFindsNothing) {
    HeadlessBackend backend(chaosGame(3));
    chaos::ChaosOptions options;
    options.seed = 3;
    options.events = 150;
    const chaos::ChaosResult result = chaos::runChaos(backend, options);
    EXPECT_TRUE(result.passed()) << result.failure;
    EXPECT_EQ(result.events, 150);
    EXPECT_THAT(result.scenesSeen, HasSubstr("\"Home\", \"Map\", \"Room\""));
    EXPECT_GE(result.roomsEntered, 1);
    EXPECT_GT(result.tasksDone, 0);
}

// Room 1 from the start; once play has begun, the test counts one task too many, as a game that
// counted a task twice would.
chaos::ChaosResult runWithACountTooMany(int64_t events) {
    resetGameStatics();
    HeadlessBackend backend(chaosGame(5));
    chaos::ChaosOptions options;
    options.seed = 5;
    options.events = events;
    options.firstScene = "Room";
    options.afterEvent = [&](int64_t) {
        if (backend.world().sceneName() == "Room" && GameData::CompletedTasks > 0)
            GameData::CompletedTasks = GameData::TotalTasks + 1;
    };
    return chaos::runChaos(backend, options);
}

TEST_F(ChaosTest, CatchesTooManyTasksAfterTheEventAndTheSeedReplaysIt) {
    const chaos::ChaosResult first = runWithACountTooMany(3000);
    ASSERT_FALSE(first.passed());
    EXPECT_GT(first.failedEvent, 0);
    EXPECT_EQ(first.events, first.failedEvent);  // the run stops at the failure
    EXPECT_THAT(first.failure, HasSubstr("finished tasks of"));
    EXPECT_THAT(first.failure,
                HasSubstr("(after event " + std::to_string(first.failedEvent) + ": "));
    EXPECT_THAT(first.failure, HasSubstr("in the scene \"Room\""));

    const chaos::ChaosResult replay = runWithACountTooMany(first.failedEvent);
    EXPECT_EQ(replay.failedEvent, first.failedEvent);
    EXPECT_EQ(replay.failure, first.failure);
}

TEST_F(ChaosTest, CatchesASecondReportOfOneTask) {
    HeadlessBackend backend(chaosGame(5));
    chaos::ChaosOptions options;
    options.seed = 5;
    options.events = 3000;
    options.firstScene = "Room";
    bool sent = false;
    options.afterEvent = [&](int64_t) {
        World& world = backend.world();
        if (sent || world.sceneName() != "Room" || GameData::CompletedTasks == 0) return;
        // The first item that reported reports again, from where it reported.
        const autoplay::TaskWitness* witness = autoplay::TaskWitness::attach(world);
        if (!witness || witness->reports().empty()) return;
        world.sendMessage(*world.mainCameraObject(), "TaskCompleted",
                          witness->reports().front().position);
        sent = true;
    };
    const chaos::ChaosResult result = chaos::runChaos(backend, options);
    ASSERT_TRUE(sent);
    ASSERT_FALSE(result.passed());
    EXPECT_THAT(result.failure, HasSubstr("reported its task a second time"));
}

TEST(ChaosBinaryTest, PrintsTheSeedFirstAndExitsZeroWhenNothingIsFound) {
    const std::string cmd =
        std::string(TIDYNEST_BINARY) + " --headless --quiet --chaos 11 --events 60";
    std::string out;
    const int code = runCommand(cmd, out);
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(out.rfind("chaos: seed 11, 60 events\n", 0), 0u) << out;
    EXPECT_THAT(out, HasSubstr("chaos: seed 11: nothing found"));
}

}  // namespace
}  // namespace tn::test
