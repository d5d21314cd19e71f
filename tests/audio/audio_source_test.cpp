// Audio sources on the game clock and the mixer a backend pulls samples from.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() : backend(testOptions(testData("audio"))) {
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("Sources", &error)) << error;
        backend.stepFrames(1);
        // Left playing, it would be mixed into the levels the tests measure and break the check
        // for silence.
        source("OnEnable").stop();  // only the playWhenEnabled check wants it
    }
    World& world() { return backend.world(); }
    AudioSource& source(const char* name) {
        SceneObject* o = world().findByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->get<AudioSource>();
    }
    std::vector<float> mix(int frames, int rate = AudioClip::kSampleRate) {
        // Filled with a value no sample should have, so a sample the mixer failed to write cannot
        // pass for silence.
        std::vector<float> out(static_cast<size_t>(frames), 99.f);
        world().system<AudioSystem>()->mix(out.data(), frames, rate);
        return out;
    }
    // How many samples late the limiter lets sound out: what goes in at position i comes out at i
    // + latency().
    int latency() { return world().system<AudioSystem>()->mixLatency(); }
    // The loudest of the next few samples mixed, heard once they are through the limiter's
    // look-ahead.
    float level() {
        // The first latency() samples still carry sound from before this call, such as the level
        // before a mute, so only the 8 after them count. Absolute values are compared because the
        // wave swings both ways.
        const std::vector<float> out = mix(latency() + 8);
        float loudest = 0.f;
        for (size_t i = static_cast<size_t>(latency()); i < out.size(); ++i)
            loudest = std::max(loudest, std::fabs(out[i]));
        return loudest;
    }
    HeadlessBackend backend;
};

TEST_F(AudioSourceTest, APointThreeSecondClipPlaysForEighteenFrames) {
    AudioSource& s = source("Short");
    ASSERT_NEAR(s.clip()->length(), 0.3f, 1e-5f);
    EXPECT_FALSE(s.isPlaying()) << "playWhenEnabled is off by default";
    s.play();
    EXPECT_TRUE(s.isPlaying());
    // At 60 frames a second, 0.3 s is 18 frames. After 17 the clip stands at about 0.283 s and
    // still plays; the next frame ends it and sets its time back to 0.
    backend.stepFrames(17);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 17.f / 60.f, 1e-4f);
    backend.stepFrames(1);
    EXPECT_FALSE(s.isPlaying()) << "0.3 s have passed";
    EXPECT_EQ(s.time(), 0.f);

    s.play();
    backend.stepFrames(10);
    // Ten frames in, the clip starts over. Without the restart, the 17 frames that follow would
    // make 27 and run past its end at 18.
    s.play();
    EXPECT_EQ(s.time(), 0.f) << "play restarts from the start";
    backend.stepFrames(17);
    EXPECT_TRUE(s.isPlaying());
    s.stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndWrapsItsTime) {
    AudioSource& s = source("Looping");
    s.play();
    backend.stepFrames(60 * 5 + 12);  // 5.2 s: 17 loops and 0.1 s
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
    // The source counts the whole 5.2 s since play(), not just the 0.1 s into the current loop, so
    // it is past 0.3 s the moment looping is turned off.
    s.setLoop(false);
    EXPECT_FALSE(s.isPlaying()) << "past its length once it stops looping";
}

TEST_F(AudioSourceTest, SourcesWithoutClipOrOnDisabledObjectsDoNotPlay) {
    AudioSource& silent = source("Silent");
    silent.play();
    EXPECT_FALSE(silent.isPlaying());
    EXPECT_EQ(silent.time(), 0.f);

    AudioSource& onEnable = source("OnEnable");
    // The object is already active, so it has to be switched off first for the next line to enable
    // it again.
    onEnable.object().setActive(false);
    onEnable.object().setActive(true);
    EXPECT_TRUE(onEnable.isPlaying()) << "playWhenEnabled plays when enabled";
    onEnable.object().setActive(false);
    EXPECT_FALSE(onEnable.isPlaying()) << "deactivating stops it";

    AudioSource& s = source("Short");
    s.play();
    s.setClip(nullptr);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, MixScalesByVolumeSilencesMutedAndSums) {
    // The flat clip is a square wave at full level, clip volume 0.8.
    EXPECT_EQ(mix(4), std::vector<float>(4, 0.f)) << "nothing playing";

    AudioSource& flat = source("Flat");  // source volume 0.5
    flat.play();
    // Clip volume times source volume: 0.8 * 0.5 = 0.4. After the change to 0.25 below, it is 0.8
    // * 0.25 = 0.2.
    EXPECT_NEAR(level(), 0.4f, 1e-5f);
    flat.setMute(true);
    EXPECT_EQ(level(), 0.f);
    EXPECT_TRUE(flat.isPlaying()) << "muted sources keep playing";
    flat.setMute(false);
    flat.setVolume(2.f);
    EXPECT_EQ(flat.volume(), 1.f) << "volume is clamped";
    flat.setVolume(0.25f);
    EXPECT_NEAR(level(), 0.2f, 1e-5f);

    source("Flat2").play();
    flat.setVolume(1.f);
    // Starts this clip from the beginning again, so that it overlaps the one just started. The
    // plain sum would be 1.6, which the limiter has to bring below its ceiling.
    flat.play();
    const float both = level();
    EXPECT_GT(both, 0.9f) << "0.8 + 0.8 comes out loud";
    EXPECT_LE(both, Limiter::kCeiling) << "and under full scale";
}

TEST_F(AudioSourceTest, MixRunsToTheClipsEndThenGoesQuiet) {
    AudioSource& flat = source("Flat");
    flat.play();
    const int length = static_cast<int>(flat.clip()->samples().size());
    EXPECT_EQ(length, 4410);
    const size_t late = static_cast<size_t>(latency());
    // Long enough to see the end of the clip come through the delay: its last sample, 4409, comes
    // out at 4409 + late, and silence starts one later.
    const std::vector<float> out = mix(length + latency() + 10);
    EXPECT_NE(out[static_cast<size_t>(length - 1) + late], 0.f);
    EXPECT_EQ(out[static_cast<size_t>(length) + late], 0.f);
    EXPECT_EQ(mix(8, 22050), std::vector<float>(8, 0.f));
    // Half the output rate needs half the samples for the same length of sound: 4410 / 2 = 2205.
    EXPECT_EQ(flat.clip()->samples(22050).size(), 2205u) << "rendered per output rate";
}

TEST(AudioSourceData, AMissingClipFailsTheLoadNamingFileObjectAndField) {
    HeadlessBackend backend(testOptions(testData("audio")));
    std::string error;
    EXPECT_FALSE(backend.world().loadSceneNow("BadClip", &error));
    // Looks for the parts that help to find the mistake, so the wording around them is free to
    // change.
    for (const char* part : {"BadClip", "Speaker", "clip", "resources/TestClips/Nope.json"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
}

}  // namespace
}  // namespace tn::test
