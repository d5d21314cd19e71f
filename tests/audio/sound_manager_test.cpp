// The sound manager built from its template: start-up with the stored switch, the effects and
// music under the switches, the delayed pop-up sound and the music fade.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "game/audio/sound_manager.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

HeadlessOptions soundOptions() {
    HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
    o.assetOverlays = {testData("audio")};
    return o;
}

class SoundManagerTest : public ::testing::Test {
protected:
    // The switches are statics that outlive a backend, so both ends of a test reset them. The
    // backend is already built when the constructor body runs, and still alive when the destructor
    // body does.
    SoundManagerTest() : backend(soundOptions()) { resetGameStatics(); }
    ~SoundManagerTest() override { resetGameStatics(); }
    // Loads the scene holding the sound manager and runs its first frame.
    SoundManager& start() {
        // gtest's ASSERT macros return without a value, so they cannot be used in a function that
        // returns a reference. Preferences meant for the launch have to be set before this call.
        std::string error;
        EXPECT_TRUE(world().loadSceneNow("SoundRoom", &error)) << error;
        backend.stepFrames(1);
        SoundManager* sm = SoundManager::Instance();
        EXPECT_NE(sm, nullptr);
        return *sm;
    }
    std::vector<AudioSource*> sources() {
        std::vector<AudioSource*> out;
        SceneObject& o = SoundManager::Instance()->object();
        for (size_t i = 0; i < o.childCount(); ++i)
            out.push_back(o.child(i)->get<AudioSource>());
        return out;
    }
    World& world() { return backend.world(); }
    Preferences& prefs() { return world().preferences(); }
    HeadlessBackend backend;
};

TEST_F(SoundManagerTest, FirstLaunchStoresSoundOnAndStartsTheMusicForEveryScene) {
    EXPECT_EQ(SoundManager::Instance(), nullptr) << "none before its scene loads";
    // Starting from 0 makes the later 1 proof that the launch itself wrote the switch.
    SoundManager::soundOn = 0;
    SoundManager& sm = start();
    EXPECT_TRUE(prefs().hasKey("SoundOn"));
    EXPECT_EQ(prefs().getInt("SoundOn"), 1);
    EXPECT_EQ(SoundManager::soundOn, 1);
    // Stops on a wrong count, since with an empty list the loop below would pass without checking
    // anything.
    ASSERT_EQ(sources().size(), 8u);
    for (AudioSource* s : sources())
        EXPECT_FALSE(s->mute()) << s->object().name();
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
    EXPECT_FALSE(sm.menuMusic->isPlaying());

    ASSERT_TRUE(world().loadScene("Lobby"));
    backend.stepFrames(120);
    EXPECT_EQ(world().sceneName(), "Lobby");
    EXPECT_EQ(SoundManager::Instance(), &sm) << "survives scene loads";
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
}

// Mute and play are separate states: with sound off at launch the music source runs silently, so
// switching sound on needs just an unmute and no new start.
TEST_F(SoundManagerTest, StoredSoundOffMutesEverythingButStillStartsTheMusic) {
    prefs().setInt("SoundOn", 0);
    prefs().setInt("MusicOn", 1);  // the screens' sound button stores both
    SoundManager& sm = start();
    EXPECT_EQ(SoundManager::soundOn, 0);
    for (AudioSource* s : sources())
        EXPECT_TRUE(s->mute()) << s->object().name();
    EXPECT_TRUE(sm.gameplayMusic->isPlaying()) << "started, muted";

    sm.SetSound(true);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_FALSE(sm.gameplayMusic->mute()) << "audible at once";
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
}

// The text "0" tells two behaviours apart: a manager that converted it would start with sound off,
// while one that ignores the wrong type acts as on a first launch and writes 1.
TEST_F(SoundManagerTest, SoundOnStoredAsAnotherTypeCountsAsNeverStored) {
    prefs().setString("SoundOn", "0");
    SoundManager& sm = start();
    EXPECT_EQ(SoundManager::soundOn, 1);
    for (AudioSource* s : sources())
        EXPECT_FALSE(s->mute()) << s->object().name();
    // The fallback -1 is neither switch value, so a missing or wrongly typed entry cannot pass for
    // 0 or 1.
    EXPECT_EQ(prefs().getInt("SoundOn", -1), 1) << "stored again as a whole number";
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
}

TEST_F(SoundManagerTest, TheMusicSwitchStoredOffKeepsTheMusicOffAtLaunch) {
    prefs().setInt("SoundOn", 1);
    prefs().setInt("MusicOn", 0);
    SoundManager& sm = start();
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_FALSE(sm.gameplayMusic->isPlaying());
}

TEST_F(SoundManagerTest, SoundStoredWithoutMusicStillPlaysTheMusicAndKeepsItOn) {
    prefs().setInt("SoundOn", 1);  // an older game stored only the sound switch
    SoundManager& sm = start();
    EXPECT_EQ(SoundManager::musicOn, 1);
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
    // SetSound() stores the music switch along with the sound switch, so a missing value wrongly
    // read as off would be saved as off by these calls.
    sm.SetSound(false);
    sm.SetSound(true);
    EXPECT_EQ(prefs().getInt("MusicOn", -1), 1) << "the switch never stores the music off";
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
    EXPECT_FALSE(sm.gameplayMusic->mute());
}

TEST_F(SoundManagerTest, SetSoundSilencesEverySourceMusicIncluded) {
    SoundManager& sm = start();
    sm.SetSound(false);
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(prefs().getInt("SoundOn", -1), 0);
    EXPECT_EQ(prefs().getInt("MusicOn", -1), 1) << "the music switch is stored as it is";
    for (AudioSource* s : sources())
        EXPECT_TRUE(s->mute()) << s->object().name();
    // The click is refused at the call and not merely muted, so nothing is left running that could
    // be heard once sound returns.
    sm.Play_ButtonClick();
    EXPECT_FALSE(sm.buttonClick->isPlaying()) << "a click after switching off is not played";
    sm.SetSound(true);
    for (AudioSource* s : sources())
        EXPECT_FALSE(s->mute()) << s->object().name();
    sm.Play_ButtonClick();
    EXPECT_TRUE(sm.buttonClick->isPlaying());
}

TEST_F(SoundManagerTest, SetSoundDoesNotFlushTheStore) {
    TempDir dir;
    HeadlessOptions o = soundOptions();
    o.preferencePath = dir.file("prefs.json");
    HeadlessBackend own(o);
    ASSERT_TRUE(own.world().loadSceneNow("SoundRoom"));
    own.stepFrames(1);
    SoundManager::Instance()->SetSound(false);
    // Looked up while the backend is still alive, so the check covers what SetSound() itself does
    // and not what closing the backend may write.
    EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.json")));
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileTheSoundSwitchIsOn) {
    SoundManager& sm = start();
    using Play = void (SoundManager::*)();
    struct Effect {
        Play play;
        ComponentRef<AudioSource> SoundManager::*source;
    } const effects[] = {
        {&SoundManager::Play_ButtonClick, &SoundManager::buttonClick},
        {&SoundManager::Play_ToolClick, &SoundManager::toolClick},
        {&SoundManager::Play_TaskCompleted, &SoundManager::taskCompleted},
        {&SoundManager::Play_Error, &SoundManager::error},
        {&SoundManager::Play_TimeCountdown, &SoundManager::timeCountdown},
    };
    for (const Effect& e : effects) {
        AudioSource& s = *(sm.*e.source).get();
        // The switch is set directly, not with SetSound(), which would also mute the sources; what
        // is tested is the switch inside the play method. Off comes first, because a refused call
        // could not be seen on a source that already plays.
        SoundManager::soundOn = 0;
        (sm.*e.play)();
        EXPECT_FALSE(s.isPlaying()) << s.object().name();
        SoundManager::soundOn = 1;
        (sm.*e.play)();
        EXPECT_TRUE(s.isPlaying()) << s.object().name();
    }

    sm.Stop_TimeCountdown();
    EXPECT_FALSE(sm.timeCountdown->isPlaying());
    sm.Stop_TimeCountdown();  // not playing: nothing happens
    EXPECT_FALSE(sm.timeCountdown->isPlaying());
    EXPECT_EQ(world().log().count("error"), 0u);
}

TEST_F(SoundManagerTest, AToolClickWhileOneSoundsIsDroppedButtonClicksRestart) {
    SoundManager& sm = start();
    sm.Play_ToolClick();
    backend.stepFrames(2);
    // The position tells a dropped click from a restart: isPlaying() is true in both cases, but a
    // restart would put the time back to 0.
    const float into = sm.toolClick->time();
    EXPECT_GT(into, 0.f);
    sm.Play_ToolClick();
    EXPECT_EQ(sm.toolClick->time(), into) << "the second click is dropped";
    backend.stepSeconds(sm.toolClick->clip()->length());
    EXPECT_FALSE(sm.toolClick->isPlaying());
    sm.Play_ToolClick();
    EXPECT_TRUE(sm.toolClick->isPlaying()) << "once the first has ended";

    sm.Play_ButtonClick();
    backend.stepFrames(2);
    sm.Play_ButtonClick();
    EXPECT_TRUE(sm.buttonClick->isPlaying());
    EXPECT_EQ(sm.buttonClick->time(), 0.f) << "the second click restarts it";
}

TEST_F(SoundManagerTest, ThePopUpSwitchIsTestedWhenRequestedOnly) {
    SoundManager& sm = start();
    sm.Play_PopUp(0.4f);
    backend.stepFrames(10);
    sm.SetSound(false);
    EXPECT_FALSE(sm.popup->isPlaying()) << "still waiting";
    // 10 + 14 = 24 frames, which is 0.4 s at 60 frames a second. SetSound(false) at frame 10 does
    // not cancel the wait; it mutes the source, so the sound starts unheard.
    backend.stepFrames(14);  // 0.4 s
    EXPECT_TRUE(sm.popup->isPlaying()) << "plays though the switch is now off";
    EXPECT_TRUE(sm.popup->mute());

    backend.stepFrames(60);
    // No frame runs before sound is on again, so a switch tested at the end of the 0.05 s (3
    // frames) would let this request through. Tested at the request, it is dropped.
    sm.Play_PopUp(0.05f);  // requested while off
    sm.SetSound(true);
    backend.stepFrames(30);
    EXPECT_FALSE(sm.popup->isPlaying());
}

TEST_F(SoundManagerTest, MusicOperationsFollowTheMusicSwitch) {
    SoundManager& sm = start();
    sm.Play_MenuMusic();
    backend.stepFrames(30);
    sm.Play_MenuMusic();
    EXPECT_EQ(sm.menuMusic->time(), 0.f) << "menu music restarts";
    backend.stepFrames(30);
    const float gameplayAt = sm.gameplayMusic->time();
    sm.Play_GameplayMusic();
    EXPECT_EQ(sm.gameplayMusic->time(), gameplayAt) << "gameplay music is not restarted";

    SoundManager::musicOn = 0;
    sm.Stop_MenuMusic();
    sm.Stop_GameplayMusic();
    // Longer than a whole fade, so one wrongly started would have ended the music by now. The
    // volume alone would not show it, because a finished fade gives the volume back.
    backend.stepFrames(300);
    EXPECT_TRUE(sm.menuMusic->isPlaying()) << "switch off: no music operation acts";
    EXPECT_TRUE(sm.gameplayMusic->isPlaying());
    EXPECT_EQ(sm.gameplayMusic->volume(), 0.5f);
    SoundManager::musicOn = 1;
    sm.Stop_MenuMusic();
    EXPECT_FALSE(sm.menuMusic->isPlaying());
    SoundManager::musicOn = 0;
    sm.Play_MenuMusic();
    EXPECT_FALSE(sm.menuMusic->isPlaying()) << "nor does the menu music start";
}

TEST_F(SoundManagerTest, StoppingTheGameplayMusicFadesOverAboutTwoHundredFrames) {
    SoundManager& sm = start();
    AudioSource& music = *sm.gameplayMusic.get();
    // The scene's music sits at 0.5, which would fade out in about half the frames; full volume
    // gives the count checked below.
    music.setVolume(1.f);
    sm.Stop_GameplayMusic();
    int frames = 0;
    float last = music.volume();
    while (music.isPlaying() && frames < 400) {
        backend.stepFrames(1);
        ++frames;
        // The stop gives the volume back, so a comparison made after it would see a rise.
        if (music.isPlaying()) {
            EXPECT_LE(music.volume(), last);
            last = music.volume();
        }
    }
    EXPECT_GE(frames, 199);
    EXPECT_LE(frames, 202);
    EXPECT_EQ(music.volume(), 1.f) << "volume restored after the stop";
    sm.Play_GameplayMusic();
    EXPECT_TRUE(music.isPlaying());
}

TEST_F(SoundManagerTest, RepeatedStopsRunOneFadeAndGiveTheVolumeBackExactly) {
    SoundManager& sm = start();
    AudioSource& music = *sm.gameplayMusic.get();
    const float volume = music.volume();
    sm.Stop_GameplayMusic();
    backend.stepFrames(1);
    sm.Stop_GameplayMusic();
    backend.stepFrames(1);
    // Fading from 1.0 in about 200 frames makes a step 0.005, and 0.015 is three steps: one with
    // the first stop call and one for each of the two frames. A second fade beside the first would
    // have taken more.
    EXPECT_FLOAT_EQ(music.volume(), volume - 0.015f) << "one step a frame, not two";
    backend.stepFrames(300);
    EXPECT_FALSE(music.isPlaying());
    // Compared exactly, which suits a volume saved before the fade and put back; adding many small
    // steps up again could leave a rounding difference.
    EXPECT_EQ(music.volume(), volume);
}

TEST_F(SoundManagerTest, ASecondManagerFromALaterSceneRemovesItselfAndTheMusicIsNotDoubled) {
    SoundManager& first = start();
    backend.stepFrames(30);
    const float into = first.gameplayMusic->time();
    ASSERT_TRUE(world().loadScene("SecondManager"));
    backend.stepFrames(2);
    EXPECT_EQ(world().findComponents<SoundManager>().size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), &first);
    int playing = 0;
    // The menu music is not started at launch, so a sum of 2 would mean that a second gameplay
    // music is running.
    for (AudioSource* s : world().findComponents<AudioSource>())
        playing += s->isPlaying();
    EXPECT_EQ(playing, 1) << "one gameplay music";
    EXPECT_GT(first.gameplayMusic->time(), into) << "the first plays on";
}

TEST_F(SoundManagerTest, InstanceIgnoresAManagerOfAnEarlierWorld) {
    start();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    // Building the second backend is enough, without loading a scene in it: the first manager
    // still exists in the fixture's world, yet Instance() no longer gives it.
    HeadlessBackend other(soundOptions());
    EXPECT_EQ(SoundManager::Instance(), nullptr);
}

}  // namespace
}  // namespace tn::test
