// The master bus: the game's sounds mixed through the limiter, as the device hears them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "game/audio/sound_manager.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"

namespace tn::test {
namespace {

constexpr int kRate = AudioClip::kSampleRate;

class MasterBusTest : public ::testing::Test {
protected:
    MasterBusTest() : backend(options()) {
        resetGameStatics();
        std::string error;
        EXPECT_TRUE(backend.world().loadSceneNow("SoundRoom", &error)) << error;
        backend.stepFrames(1);
        SceneObject& manager = SoundManager::Instance()->object();
        for (size_t i = 0; i < manager.childCount(); ++i)
            all.push_back(manager.child(i)->get<AudioSource>());
        for (AudioSource* s : all)
            s->stop();
    }
    ~MasterBusTest() override { resetGameStatics(); }
    static HeadlessOptions options() {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("audio")};
        return o;
    }
    AudioSystem& audio() { return *backend.world().system<AudioSystem>(); }

    // Starts the sources together and returns, for `frames` samples, what the mixer writes and
    // the plain sum it limits (each clip at its volumes, looping music wrapped), aligned.
    struct Mixed {
        std::vector<float> out, sum;
    };
    Mixed play(const std::vector<AudioSource*>& sources, int frames) {
        Mixed m;
        m.sum.assign(static_cast<size_t>(frames), 0.f);
        for (AudioSource* s : sources) {
            s->play();
            const std::vector<float>& clip = s->clip()->samples(kRate);
            const float gain = s->volume() * s->clip()->volume();
            for (size_t k = 0; k < m.sum.size(); ++k)
                if (s->loop() || k < clip.size()) m.sum[k] += clip[k % clip.size()] * gain;
        }
        const int late = audio().mixLatency();
        std::vector<float> raw(static_cast<size_t>(frames + late));
        audio().mix(raw.data(), frames + late, kRate);
        m.out.assign(raw.begin() + late, raw.end());
        return m;
    }
    static float peak(const std::vector<float>& v) {
        float p = 0.f;
        for (const float x : v)
            p = std::max(p, std::fabs(x));
        return p;
    }

    HeadlessBackend backend;
    std::vector<AudioSource*> all;
};

TEST_F(MasterBusTest, EverySoundAtOnceNeverReachesFullScaleAndTheLevelNeverJumps) {
    ASSERT_EQ(all.size(), 8u);
    const Mixed m = play(all, kRate);  // both musics and every effect, the first second
    ASSERT_GT(peak(m.sum), 1.f) << "the overlap would clip unlimited";
    EXPECT_LE(peak(m.out), Limiter::kCeiling);

    // The gain (what comes out over what went in) moves by well under 1% a sample: turned down
    // ahead of a peak and back up slowly, never snapped, which a listener hears as a click.
    float worst = 0.f;
    size_t at = 0;
    for (size_t k = 1; k < m.sum.size(); ++k) {
        if (std::fabs(m.sum[k]) < 0.1f || std::fabs(m.sum[k - 1]) < 0.1f) continue;
        const float step = std::fabs(m.out[k] / m.sum[k] - m.out[k - 1] / m.sum[k - 1]);
        if (step > worst) worst = step, at = k;
    }
    EXPECT_LT(worst, 0.01f) << "at sample " << at;
}

TEST_F(MasterBusTest, ALoneSoundComesOutAsItWentIn) {
    for (AudioSource* s : all) {
        const int length = std::min(kRate, static_cast<int>(s->clip()->samples(kRate).size()));
        const Mixed m = play({s}, length);
        float worst = 0.f;
        for (size_t k = 0; k < m.sum.size(); ++k)
            worst = std::max(worst, std::fabs(m.out[k] - m.sum[k]));
        EXPECT_LT(worst, 1e-6f) << s->object().name() << " peaks at " << peak(m.sum);
        s->stop();
        std::vector<float> flush(static_cast<size_t>(audio().mixLatency()));
        audio().mix(flush.data(), static_cast<int>(flush.size()), kRate);
    }
}

TEST(LimiterShape, FollowsThePeakUpToTheKneeThenBendsUnderTheCeiling) {
    EXPECT_EQ(Limiter::shape(0.f), 0.f);
    EXPECT_EQ(Limiter::shape(Limiter::kKnee), Limiter::kKnee);
    float previous = Limiter::kKnee;
    for (const float level : {0.85f, 1.f, 1.2f, 1.5f}) {
        const float shaped = Limiter::shape(level);
        EXPECT_GT(shaped, previous) << level << ": louder in, louder out";
        EXPECT_LT(shaped, Limiter::kCeiling) << level;
        previous = shaped;
    }
    EXPECT_LE(Limiter::shape(1000.f), Limiter::kCeiling);
}

TEST(LimiterGain, ComesBackUpOverAFewTenthsOfASecondAfterALoudMoment) {
    Limiter limiter(kRate);
    std::vector<float> loud(kRate / 100, 1.5f), quiet(kRate / 100, 0.3f);
    limiter.process(loud.data(), static_cast<int>(loud.size()));
    const float lowest = limiter.gain();
    EXPECT_NEAR(lowest, Limiter::shape(1.5f) / 1.5f, 1e-3f);
    limiter.process(quiet.data(), static_cast<int>(quiet.size()));
    EXPECT_LT(limiter.gain(), lowest + 0.1f) << "no sudden swell 10 ms on";
    for (int i = 0; i < 50; ++i)
        limiter.process(quiet.data(), static_cast<int>(quiet.size()));
    EXPECT_GT(limiter.gain(), 0.99f) << "back to full after half a second";
}

// The limiter as first written, the window's lowest gain found by looking at all of it: the
// kept lowest must give the very same samples, whatever the shape of the sound.
std::vector<float> limitedByLookingAtTheWholeWindow(std::vector<float> in, int rate) {
    const int length = std::max(1, static_cast<int>(std::lround(Limiter::kLookAhead * rate)));
    const float release = 1.f - std::exp(-1.f / (Limiter::kRelease * static_cast<float>(rate)));
    std::vector<float> delay(length, 0.f), wanted(length, 1.f), lowest(length, 1.f);
    double sum = length;
    float gain = 1.f;
    int at = 0;
    for (float& sample : in) {
        const float level = std::fabs(sample);
        wanted[at] = level > Limiter::kKnee ? Limiter::shape(level) / level : 1.f;
        const float low = *std::min_element(wanted.begin(), wanted.end());
        sum += static_cast<double>(low) - lowest[at];
        lowest[at] = low;
        const float target = std::min(1.f, static_cast<float>(sum / length));
        gain = target < gain ? target : gain + (target - gain) * release;
        const int oldest = (at + 1) % length;
        const float delayed = length == 1 ? sample : delay[oldest];
        delay[at] = sample;
        at = oldest;
        sample = delayed * gain;
    }
    return in;
}

TEST(LimiterWindow, GivesTheSameSamplesAsLookingAtTheWholeWindowEachTime) {
    // Loudness rising and falling over a few windows, single spikes, steady loud stretches and
    // noise, at the game's rate, a common device rate and a rate whose window is one sample.
    std::vector<float> sound;
    uint32_t noise = 12345;
    for (int k = 0; k < 20000; ++k) {
        noise = noise * 1664525u + 1013904223u;
        const float jitter = static_cast<float>(noise >> 8) / 16777216.f - 0.5f;
        const float swell = 0.9f + 0.7f * std::sin(static_cast<float>(k) * 0.004f);
        const float spike = k % 997 == 0 ? 2.5f : 0.f;
        sound.push_back((k % 4000 < 2000 ? swell : 0.4f) * (k % 2 ? 1.f : -1.f) + jitter + spike);
    }
    for (const int rate : {kRate, 48000, 300}) {
        Limiter limiter(rate);
        std::vector<float> out = sound;
        for (size_t from = 0; from < out.size(); from += 1000)  // in chunks, as the mixer pushes
            limiter.process(out.data() + from,
                            static_cast<int>(std::min<size_t>(1000, out.size() - from)));
        const std::vector<float> expected = limitedByLookingAtTheWholeWindow(sound, rate);
        size_t differ = 0;
        while (differ < out.size() && out[differ] == expected[differ])
            ++differ;
        EXPECT_EQ(differ, out.size()) << "rate " << rate << ": first differs at sample " << differ;
    }
}

}  // namespace
}  // namespace tn::test
