// The frame-rate display, driven by the headless clock at fixed frame times.

#include "game/util/fps_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

// Runs the counter's scene at a fixed frame time and reads the text and colour it shows.
// CounterGame sets the clock from the wanted rate, loads the scene and looks up the Text once,
// leaving it null if the object is not found, so tests check the pointer before they step. The
// expected values follow from refreshes about half a second apart.
constexpr Color kRed{1.f, 0.f, 0.f, 1.f};
constexpr Color kYellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
constexpr Color kGreen{0.f, 1.f, 0.f, 1.f};

// A game at a steady frame rate with the counter's scene loaded.
struct CounterGame {
    explicit CounterGame(float fps) : backend(options(fps)) {
        std::string error;
        EXPECT_TRUE(backend.world().loadSceneNow("Counter", &error)) << error;
        if (SceneObject* shown = backend.world().findByName("FPS")) text = shown->get<Text>();
    }
    // Static, so that a test can start a backend with the same settings but without loading the
    // counter's scene.
    static HeadlessOptions options(float fps) {
        HeadlessOptions o = gameOptions(testData("util"));
        // The rate must not be zero. At 60 each frame lasts about 0.0167 seconds.
        o.frameTime = 1.f / fps;
        return o;
    }
    HeadlessBackend backend;
    Text* text = nullptr;
};

struct RateCase {
    float fps;
    const char* shown;
    Color color;
};

class FrameRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(FrameRates, ShowTheAverageColouredByHowGoodItIs) {
    CounterGame game(GetParam().fps);
    ASSERT_NE(game.text, nullptr);
    game.backend.stepSeconds(0.5f);
    // The extra frame carries the clock clearly past the half second, where the summed frame times
    // might fall just short through rounding.
    game.backend.stepFrames(1);
    EXPECT_EQ(game.text->text, GetParam().shown);
    EXPECT_EQ(game.text->color, GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Steady, FrameRates,
                         ::testing::Values(RateCase{60.f, "60.00 FPS", kGreen},
                                           RateCase{20.f, "20.00 FPS", kYellow},
                                           RateCase{10.f, "10.00 FPS", kRed}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The cast to int gives "60fps", where a float would bring in
                             // a decimal point.
                             return std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

TEST(FrameCounter, RefreshesOnlyOnceEachIntervalHasPassed) {
    CounterGame game(60.f);
    ASSERT_NE(game.text, nullptr);
    // 29 frames are 0.483 seconds, just under the interval; two more make 0.517.
    game.backend.stepFrames(29);
    EXPECT_EQ(game.text->text, "waiting") << "the designer's text stays until the first refresh";
    game.backend.stepFrames(2);
    EXPECT_EQ(game.text->text, "60.00 FPS");
    // Emptying the text makes the second refresh visible, since the steady rate would show the
    // same words again.
    game.text->text.clear();
    game.backend.stepFrames(30);
    EXPECT_EQ(game.text->text, "60.00 FPS") << "the next interval averages its own frames";
}

TEST(FrameCounter, AStoppedClockAddsNothingToTheAverage) {
    CounterGame game(60.f);
    ASSERT_NE(game.text, nullptr);
    game.backend.world().setTimeScale(0.f);
    game.backend.stepFrames(120);
    EXPECT_EQ(game.text->text, "waiting") << "no time passed, so no refresh is due";
    game.backend.world().setTimeScale(1.f);
    // If the 120 stopped frames were counted with these 30, half a second would seem to hold 150
    // frames and the display would read about 300.
    game.backend.stepSeconds(0.5f);
    game.backend.stepFrames(1);
    EXPECT_EQ(game.text->text, "60.00 FPS") << "stopped frames neither divide by zero nor count";
}

TEST(FrameCounter, WithoutATextItReportsTheObjectOnce) {
    HeadlessBackend backend(CounterGame::options(60.f));
    backend.world().createObject("Stats").add<FPS_Counter>();
    // 40 frames run past a whole interval, so a message repeated on each frame or refresh would
    // push the count above one.
    backend.stepFrames(40);
    EXPECT_EQ(backend.world().log().count(
                  "FPS_Counter on 'Stats': the object has no Text to show the frame rate on"),
              1u);
}

}  // namespace
}  // namespace tn::test
