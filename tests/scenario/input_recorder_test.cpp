// A player's session recorded as a script and replayed headless: the same events reach the
// game on the same frames, so it ends in the same state.

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input/pointer_probe.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"
#include "tools/scenario/input_recorder.h"
#include "tools/scenario/scenario_runner.h"

namespace tn::test {
namespace {

using ::testing::HasSubstr;

// The game of the routing scene with every log line kept with the frame it was written in.
struct ProbedGame {
    ProbedGame() : backend(testOptions(testData("input"))) {
        registerPointerProbe(backend.world());
        backend.world().log().setSink([this](const LogLine& l) {
            lines.push_back(std::to_string(backend.world().clock().frameCount) + " " + l.text);
        });
    }
    const PointerProbe& probe(const std::string& path) {
        return *backend.world().find(path)->get<PointerProbe>();
    }
    HeadlessBackend backend;
    std::vector<std::string> lines;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(InputRecorderTest, ARecordedSessionReplaysHeadlessToTheSameState) {
    TempDir dir;
    const std::string path = dir.file("session.txt");
    ProbedGame live;
    Host& host = live.backend.host();
    std::string error;
    auto recorder = scenario::InputRecorder::create(path, 77, {1280, 720}, 1.f, "Routing", error);
    ASSERT_TRUE(recorder) << error;
    // The session starts as the window starts it, and frames run as the window runs them.
    live.backend.world().random().seed(77);
    ASSERT_TRUE(live.backend.world().loadScene("Routing", &error)) << error;
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            recorder->beforeFrame(host);
            live.backend.stepFrames(1);
        }
    };
    frames(4);
    // A press and a move in one frame: the game gets them one a frame.
    recorder->pointer(0, PointerPhase::Pressed, {640.25f, 360.5f});
    recorder->pointer(0, PointerPhase::Moved, {652.125f, 361.f});
    frames(3);
    recorder->pointer(7, PointerPhase::Pressed, {100.f, 100.f});  // a second finger: not passed on
    for (int i = 1; i <= 3; ++i)  // moves that pile up within a frame are one
        recorder->pointer(0, PointerPhase::Moved, {660.f + 10.f * i, 362.3f});
    frames(2);
    recorder->pointer(0, PointerPhase::Released, {701.7f, 360.9f});  // away from the last move
    frames(5);
    recorder->back();
    frames(1);
    recorder->pointer(0, PointerPhase::Pressed, {640.f, 360.f});
    frames(2);
    recorder->pause(host, true);  // the window lost focus mid-press
    frames(3);                    // nothing runs while paused
    recorder->pause(host, false);
    recorder->pointer(0, PointerPhase::Moved, {600.f, 300.f});
    frames(6);
    // The window is made narrower and a finger touches: the replay sees the same screen and
    // the same kind of pointer.
    recorder->screen({1024, 768}, 2.f);
    frames(2);
    recorder->pointer(4, PointerPhase::Pressed, {512.f, 384.f}, PointerKind::Touch);
    frames(1);
    recorder->pointer(4, PointerPhase::Released, {512.f, 384.f}, PointerKind::Touch);
    frames(3);
    EXPECT_THAT(readFile(path), HasSubstr("\nresume\n")) << "lines are on disk as they happen";
    recorder->finish(host);
    recorder.reset();

    const std::string script = readFile(path);
    EXPECT_THAT(script, HasSubstr("seed 77\nscreen 1280x720 1\nload Routing\nwait 3f\npress "
                                  "640.25 360.5\n"));
    EXPECT_THAT(script, HasSubstr("screen 1024x768 2\nwait 2f\npointer touch\npress 512 384\n"));
    EXPECT_THAT(script, HasSubstr("move 690 362.299988\n"));
    EXPECT_THAT(script, HasSubstr("move 701.700012 360.899994\nrelease\n"));

    ProbedGame replay;
    scenario::Runner runner(replay.backend, [](const std::string&) {});
    scenario::Failure failure;
    ASSERT_TRUE(runner.runText(script, failure)) << failure.line << ": " << failure.message;
    EXPECT_EQ(replay.lines, live.lines);
    EXPECT_GT(live.lines.size(), 5u);
    const World& a = live.backend.world();
    const World& b = replay.backend.world();
    EXPECT_EQ(b.clock().frameCount, a.clock().frameCount);
    EXPECT_EQ(b.screen().width, 1024);
    EXPECT_EQ(b.pixelsPerCssPixel(), 2.f);
    EXPECT_EQ(replay.probe("Table").lastDrag.position, live.probe("Table").lastDrag.position);
    EXPECT_EQ(replay.backend.world().random().range(0, 1 << 30),
              live.backend.world().random().range(0, 1 << 30));
}

}  // namespace
}  // namespace tn::test
