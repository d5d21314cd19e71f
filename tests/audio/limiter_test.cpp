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

}  // namespace
}  // namespace tn::test
