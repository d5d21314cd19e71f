// The chaos mode: a short careless run over the game's own screens finds nothing, a fault put
// in on purpose is caught after the event that made it, and the same seed replays the run to
// the same failure.

#include <array>
#include <cstdio>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/headless/headless_backend.h"
#include "backends/headless/scripted_input.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/ui/escape_button_manager.h"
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

// A run of `events` from room 1's start, on the seed the fault tests below share.
chaos::ChaosOptions fromRoomOne(int64_t events) {
    chaos::ChaosOptions options;
    options.seed = 5;
    options.events = events;
    options.firstScene = "Room";
    return options;
}

// Room 1 from the start; once play has begun, the test counts one task too many, as a game that
// counted a task twice would.
chaos::ChaosResult runWithACountTooMany(int64_t events) {
    resetGameStatics();
    HeadlessBackend backend(chaosGame(5));
    chaos::ChaosOptions options = fromRoomOne(events);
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
    chaos::ChaosOptions options = fromRoomOne(3000);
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

// Room 1 from the start; once play has begun, the screen's blocker swallows every tap and the
// back key means nothing, as a blocker waiting for a pop-up that never comes does.
chaos::ChaosResult runWithAStuckBlocker(int64_t events) {
    resetGameStatics();
    HeadlessBackend backend(chaosGame(5));
    chaos::ChaosOptions options = fromRoomOne(events);
    int64_t from = 0;
    options.afterEvent = [&](int64_t n) {
        World& world = backend.world();
        if (world.sceneName() != "Room" || (from == 0 && GameData::CompletedTasks == 0)) return;
        if (from == 0) from = n;
        if (SceneObject* block = world.find("Canvas/BlockAll"))
            block->get<CanvasGroup>()->blocksPointer = true;
        EscapeButtonManager::EscapeButonFunctionStack.clear();
    };
    chaos::ChaosResult result = chaos::runChaos(backend, options);
    EXPECT_GT(from, 0) << "play began";
    EXPECT_GT(result.failedEvent, from + 100) << "the check waits for the game to answer";
    return result;
}

TEST_F(ChaosTest, AGameThatNoLongerAnswersIsStuckAndTheSeedReplaysIt) {
    const chaos::ChaosResult first = runWithAStuckBlocker(3000);
    ASSERT_FALSE(first.passed());
    EXPECT_THAT(first.failure, HasSubstr("the game is stuck: since event "));
    EXPECT_THAT(first.failure, HasSubstr("changed nothing that can be played"));
    EXPECT_THAT(first.failure, HasSubstr("in the scene \"Room\""));

    const chaos::ChaosResult replay = runWithAStuckBlocker(first.failedEvent);
    EXPECT_EQ(replay.failedEvent, first.failedEvent);
    EXPECT_EQ(replay.failure, first.failure);
}

// The steps that once froze the room for good (More games closed by its button, then the back
// key, the pause button within 0.7 s and the back key after its lock), put in as play begins;
// the careless player goes on from there. The room must still answer.
TEST_F(ChaosTest, AfterTheStepsThatOnceFrozeTheRoomTheGameStillAnswers) {
    HeadlessBackend backend(chaosGame(6));
    ScriptedInput input(backend);
    chaos::ChaosOptions options;
    options.seed = 6;
    options.events = 2500;  // from the intro, whose back-key manager the room needs
    bool done = false;
    options.afterEvent = [&](int64_t) {
        World& world = backend.world();
        if (done || world.sceneName() != "Room" || RoomSceneFlags::bPause ||
            RoomSceneFlags::bTaskAnim || RoomSceneFlags::bMoreOptionsMenu ||
            !MenuManagerFlags::activeMenu.empty() || Tutorial::bTutorial ||
            backend.world().clock().time < 3.0)
            return;
        const auto tap = [&](const std::string& path) {
            SceneObject* o = world.find(path);
            ASSERT_NE(o, nullptr) << path;
            input.tapAt(*o);
        };
        backend.stepSeconds(2.5f);  // the back key's lock after the player's last press is over
        tap("Canvas/HUD/ButtonMenu");
        backend.stepSeconds(0.3f);
        if (!RoomSceneFlags::bMoreOptionsMenu) return;  // not now: at a later event
        tap("Canvas/HUD/MoreOptions/ButtonMoreApps");
        backend.stepSeconds(0.3f);
        if (MenuManagerFlags::activeMenu != "PopUpCrossPromotion") return;
        tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/ButtonClose");
        backend.stepSeconds(0.8f);
        input.back();
        backend.stepSeconds(0.3f);
        tap("Canvas/HUD/ButtonPause");
        backend.stepSeconds(2.1f);
        input.back();
        backend.stepSeconds(3.5f);
        done = true;
    };
    const chaos::ChaosResult result = chaos::runChaos(backend, options);
    ASSERT_TRUE(done);
    EXPECT_TRUE(result.passed()) << result.failure;
}

// Every room, from its start: a run that leaves the room comes back to rooms of every page of
// the map, the last ones as often as the first.
class ChaosRoomTest : public ChaosTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChaosRoomTest, FindsNothing) {
    HeadlessBackend backend(chaosGame(static_cast<uint32_t>(20 + GetParam())));
    RoomSceneFlags::selectedRoom = GetParam();
    chaos::ChaosOptions options;
    options.seed = static_cast<uint32_t>(20 + GetParam());
    options.events = 400;
    options.firstScene = "Room";
    const chaos::ChaosResult result = chaos::runChaos(backend, options);
    EXPECT_TRUE(result.passed()) << result.failure;
    EXPECT_EQ(result.roomsSeen.rfind(std::to_string(GetParam()), 0), 0u) << result.roomsSeen;
}

INSTANTIATE_TEST_SUITE_P(Rooms, ChaosRoomTest, ::testing::Range(1, 9));

TEST_F(ChaosTest, RunsFromTheMapEnterTheLastRoomsAsOftenAsTheFirst) {
    int first = 0, last = 0;  // of rooms 1-3 and of rooms 6-8, those a run entered
    for (const uint32_t seed : {1u, 2u, 3u}) {
        resetGameStatics();
        HeadlessBackend backend(chaosGame(seed));
        chaos::ChaosOptions options;
        options.seed = seed;
        options.events = 1000;
        options.firstScene = "Map";
        const chaos::ChaosResult result = chaos::runChaos(backend, options);
        ASSERT_TRUE(result.passed()) << result.failure;
        for (const char room : result.roomsSeen) {
            if (room >= '1' && room <= '3') ++first;
            if (room >= '6' && room <= '8') ++last;
        }
    }
    EXPECT_GE(last, first / 2) << "rooms 1-3 entered " << first << " times, rooms 6-8 " << last;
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
