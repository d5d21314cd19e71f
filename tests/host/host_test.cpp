// The host as a backend drives it: frames, pointers, the application's pause and quit, audio.

#include "host/host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/desktop/file_preference_storage.h"
#include "backends/headless/fixed_local_clock.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/preferences.h"
#include "input/pointer_probe.h"
#include "support/headless_fixture.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Points of the Routing scene (see tests/input/routing_test.cpp).
constexpr Vec2 kTable{640, 360};
constexpr Vec2 kButton{352, 576};

// Writes the application's pause and quit hooks to the log.
class LifeProbe : public Component {
public:
    static void describe(ClassBuilder<LifeProbe>&) {}
    void onApplicationPause(bool paused) override {
        world().log().info(paused ? "life:paused" : "life:resumed");
    }
    void onApplicationQuit() override { world().log().info("life:quit"); }
};

// What a fresh launch would read from the preference file.
int32_t storedLastLevel(const std::string& path) {
    // Opens the file with a storage of its own, so the answer comes from disk and not from the
    // values the host holds in memory.
    Preferences reader(std::make_unique<FilePreferenceStorage>(path));
    reader.load([](const std::string&) {});
    // The fallback of -1 differs from the values the tests store, so a missing entry cannot pass
    // for a stored one.
    return reader.getInt("LastLevel", -1);
}

// Runs a real host on a scene with pointer probes and a preference file in a temporary folder.
// Tests call the host as a backend would and read the effects from the captured log, which
// events() also empties, so each call returns what came since the one before.
class HostTest : public ::testing::Test {
protected:
    HostTest() : host(config()) {
        registerPointerProbe(world());
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Routing", &error)) << error;
        world().createObject("Life").add<LifeProbe>();
        // Drops what loading the scene wrote, so a test starts with an empty capture.
        log.take();
    }
    HostConfig config() {
        HostConfig c;
        c.assetDir = testData("input");
        c.preferenceStorage = std::make_unique<FilePreferenceStorage>(prefsFile());
        // The host gets just the address, so the clock has to outlive it.
        c.localClock = &clock;
        return c;
    }
    std::string prefsFile() const { return dir.file("prefs.json"); }
    World& world() { return host.world(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            host.frame(1.f / 60.f);
    }
    std::vector<std::string> events() { return log.take(); }

    // The order of these members matters. config() runs while host is being built and uses dir and
    // clock, so both stand before it; log needs the host's world and stands after. Destruction
    // goes the other way round, so the host can still write its preferences while the folder
    // exists.
    TempDir dir;
    FixedLocalClock clock;
    Host host;
    LogCapture log{world()};
};

// Press and release arrive within the same gap between frames. One frame has to deliver both in
// order, and the tap that follows from them.
TEST_F(HostTest, PointersQueueUntilTheNextFrameAndRouteThroughTheEngine) {
    host.pointer(7, PointerPhase::Pressed, kButton);
    host.pointer(7, PointerPhase::Released, kButton);
    EXPECT_THAT(events(), IsEmpty()) << "nothing is routed between frames";
    frames(1);
    EXPECT_THAT(events(), ElementsAre("button:down", "button:up", "button:tap"));
}

TEST_F(HostTest, PauseCancelsLiveTouchesDropsUnroutedOnesAndFlushes) {
    host.pointer(1, PointerPhase::Pressed, kTable);
    frames(1);
    // Moves the held pointer 200 pixels to the right, which turns the touch into a drag that the
    // pause then has to end.
    host.pointer(1, PointerPhase::Moved, {kTable.x + 200, kTable.y});
    frames(1);
    host.pointer(2, PointerPhase::Pressed, kButton);  // not routed yet when the pause comes
    host.preferences().setInt("LastLevel", 3);
    // Throws away the events of the touch so far; what is checked next comes from the pause alone.
    events();

    // The live touch is ended first and the hook runs last, so components hear of the pause with
    // no pointer still down. The value must be on disk by the time the call returns, while the
    // host is still alive.
    host.pause();
    EXPECT_THAT(events(), ElementsAre("table:drag", "table:up", "table:endDrag", "life:paused"));
    EXPECT_EQ(storedLastLevel(prefsFile()), 3);

    const uint64_t frameCount = world().clock().frameCount;
    frames(3);
    host.pause();
    EXPECT_EQ(world().clock().frameCount, frameCount) << "no frames while paused";
    EXPECT_THAT(events(), IsEmpty()) << "a second pause is nothing new";

    host.resume();
    frames(1);
    EXPECT_THAT(events(), ElementsAre("life:resumed")) << "the dropped press never lands";
    EXPECT_EQ(world().clock().frameCount, frameCount + 1);
}

// The second quit() adds no second hook call. Afterwards a press, a pause and two frames leave no
// trace: not even the pause hook runs, and the frame count stands still.
TEST_F(HostTest, QuitRunsTheQuitHooksOnceFlushesAndEndsTheFrames) {
    host.preferences().setInt("LastLevel", 5);
    host.quit();
    host.quit();
    EXPECT_THAT(events(), ElementsAre("life:quit"));
    EXPECT_EQ(storedLastLevel(prefsFile()), 5);
    const uint64_t frameCount = world().clock().frameCount;
    host.pointer(0, PointerPhase::Pressed, kButton);
    host.pause();
    frames(2);
    EXPECT_EQ(world().clock().frameCount, frameCount);
    EXPECT_THAT(events(), IsEmpty());
}

TEST_F(HostTest, AHostThatGoesAwayWithoutQuittingStillStoresWhatWasSet) {
    // A folder apart from the fixture's, whose own host is alive during this test and has its own
    // preference file.
    TempDir other;
    {
        FixedLocalClock otherClock;
        HostConfig c;
        c.assetDir = testData("input");
        c.preferenceStorage = std::make_unique<FilePreferenceStorage>(other.file("prefs.json"));
        c.localClock = &otherClock;
        // Declared last in the block, so it is destroyed before the clock it points to. Closing
        // the block is what should store the 7; neither quit() nor pause() is called.
        Host gone(std::move(c));
        gone.preferences().setInt("LastLevel", 7);
    }
    EXPECT_EQ(storedLastLevel(other.file("prefs.json")), 7);
}

// A size of 0 x 0 is ignored as a whole: the height read after it is still the 1080 of the call
// before.
TEST_F(HostTest, ResizeChangesTheScreenButAMinimisedWindowKeepsIt) {
    host.resize({1920, 1080});
    EXPECT_EQ(world().screen().width, 1920);
    host.resize({0, 0});
    EXPECT_EQ(world().screen().height, 1080);
}

TEST(HostAudio, ClipsAreRenderedForTheDeviceRateAsTheyLoad) {
    FixedLocalClock clock;
    HostConfig c;
    c.assetDir = testData("audio");
    c.localClock = &clock;
    // The rate is known before the scene loads, so the clips can be rendered during the load.
    c.audioSampleRate = 48000;
    Host host(std::move(c));
    std::string error;
    ASSERT_TRUE(host.world().loadSceneNow("Sources", &error)) << error;
    AudioSource& source = *host.world().findByName("Short")->get<AudioSource>();
    EXPECT_TRUE(source.clip()->rendered(48000)) << "ready before its first play";
    EXPECT_FALSE(source.clip()->rendered(AudioClip::kSampleRate));

    source.play();
    // Filled with 9 so that the mix has to overwrite the buffer: a sample left alone or added to
    // would break the upper limit of 1 below.
    std::vector<float> out(256, 9.f);
    host.mixAudio(out.data(), static_cast<int>(out.size()), 48000);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.01f);
    EXPECT_LE(*std::max_element(out.begin(), out.end()), 1.f);

    // Asks for another rate than the configured one, without loading the scene again.
    host.mixAudio(out.data(), static_cast<int>(out.size()), 22050);
    EXPECT_TRUE(source.clip()->rendered(22050)) << "a new device rate renders what is loaded";
}

TEST(HostAudio, WithoutADeviceNothingIsRenderedUntilTheFirstMix) {
    HeadlessBackend backend(testOptions(testData("audio")));
    std::string error;
    ASSERT_TRUE(backend.world().loadSceneNow("Sources", &error)) << error;
    const AudioClipRef clip = backend.world().findByName("Short")->get<AudioSource>()->clip();
    EXPECT_FALSE(clip->rendered(AudioClip::kSampleRate)) << "tests pay nothing for sound";
    float out[16];
    // The test has not called play(), so rendering does not wait for a clip to be started; the
    // first mix is enough.
    backend.host().mixAudio(out, 16, AudioClip::kSampleRate);
    EXPECT_TRUE(clip->rendered(AudioClip::kSampleRate));
}

}  // namespace
}  // namespace tn::test
