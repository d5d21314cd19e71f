// The sound and music switches of a settings screen, tapped like a player taps them: their off
// markers, what is stored, and what is heard.

#include <gtest/gtest.h>

#include "backends/headless/scripted_input.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "support/game_statics.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// A muted source still counts as playing, so both states are asked. An empty reference counts as
// not heard.
bool heard(const ComponentRef<AudioSource>& s) {
    return s && s->isPlaying() && !s->mute();
}

class SoundSettingsTest : public ::testing::Test {
protected:
    SoundSettingsTest() : backend(options()), input(backend) { resetGameStatics(); }
    ~SoundSettingsTest() override { resetGameStatics(); }
    HeadlessOptions options() {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("audio")};
        o.preferencePath = dir.file("prefs.json");
        return o;
    }
    void start(const char* scene = "Settings") {
        std::string error;
        ASSERT_TRUE(world().loadSceneNow(scene, &error)) << error;
        backend.stepFrames(1);
    }
    // The marker is the picture shown for a switch that is off, so true here means off.
    bool markerShown(const char* name) { return world().findByName(name)->get<Image>()->enabled(); }
    void tap(const char* button) { input.tapAt(*world().findByName(button)); }
    // What a fresh process reads from the preference file.
    int32_t storedOnDisk(const char* key) {
        // Reads the file through a second backend, so it sees what was written out and not what
        // the first one holds in memory; -1 stands for a missing key. Instance() ignores managers
        // of earlier worlds, so sound() does not belong in here.
        HeadlessBackend fresh(options());
        return fresh.preferences().getInt(key, -1);
    }
    SoundManager& sound() { return *SoundManager::Instance(); }
    World& world() { return backend.world(); }
    Preferences& prefs() { return world().preferences(); }

    // Has to stay the first member: options() asks it for the path while the backend is being
    // built, and it is destroyed last, after the backend that uses the file.
    TempDir dir;
    HeadlessBackend backend;
    ScriptedInput input;
};

TEST_F(SoundSettingsTest, SoundStoredWithoutMusicKeepsTheMusicOn) {
    prefs().setInt("SoundOn", 1);  // what an older game left behind
    start();
    EXPECT_EQ(SoundManager::musicOn, 1) << "a missing music switch reads as on";
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_FALSE(markerShown("MusicOnOff"));
    EXPECT_FALSE(markerShown("SoundOnOff"));
    EXPECT_TRUE(heard(sound().gameplayMusic)) << "the marker shows what is heard";
}

TEST_F(SoundSettingsTest, NothingStoredKeepsTheSwitchesAsTheyAre) {
    start("SoundRoom");  // the manager's first launch stores both switches on
    // The launch has already stored both switches, so they are deleted after it and before the
    // settings load. With musicOn at 0, a screen that read the missing key as on would turn it to
    // 1.
    prefs().deleteAll();
    SoundManager::musicOn = 0;
    ASSERT_TRUE(world().loadScene("Settings"));
    backend.stepFrames(2);
    EXPECT_EQ(SoundManager::musicOn, 0) << "the settings read nothing";
    EXPECT_TRUE(markerShown("MusicOnOff"));
    EXPECT_FALSE(markerShown("SoundOnOff"));
}

TEST_F(SoundSettingsTest, TheScreensSoundButtonLeavesTheMusicMarkerShowingTheMusic) {
    start("SoundRoom");
    sound().SetSound(false);
    sound().SetSound(true);
    ASSERT_TRUE(world().loadScene("Settings"));
    backend.stepFrames(2);
    EXPECT_FALSE(markerShown("MusicOnOff"));
    EXPECT_TRUE(heard(sound().gameplayMusic));
}

// This button leaves the music audible, unlike SetSound(), which mutes the music too.
TEST_F(SoundSettingsTest, TheSoundSwitchSilencesEffectsAtOnceAndLeavesTheMusic) {
    start();
    sound().Play_TimeCountdown();
    sound().Play_PopUp(0.4f);
    tap("SoundButton");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(markerShown("SoundOnOff"));
    EXPECT_FALSE(heard(sound().timeCountdown)) << "a sounding effect falls silent";
    // Longer than the 0.4 s delay, so the pop-up's turn has come; the check holds whether it was
    // not started or runs muted.
    backend.stepSeconds(0.5f);
    EXPECT_FALSE(heard(sound().popup)) << "nor a pop-up sound asked for before";
    EXPECT_TRUE(heard(sound().gameplayMusic));
    // The tap writes the file out, which SetSound() by itself does not.
    EXPECT_EQ(storedOnDisk("SoundOn"), 0);
    EXPECT_EQ(storedOnDisk("MusicOn"), 1);

    tap("SoundButton");
    EXPECT_FALSE(markerShown("SoundOnOff"));
    sound().Play_Error();
    EXPECT_TRUE(heard(sound().error));
    EXPECT_EQ(storedOnDisk("SoundOn"), 1);
}

TEST_F(SoundSettingsTest, TheMusicSwitchStopsTheMusicAtOnceAndStartsItAgain) {
    start();
    ASSERT_TRUE(heard(sound().gameplayMusic));
    sound().Stop_GameplayMusic();  // a fade under way is cut short
    backend.stepFrames(10);
    tap("MusicButton");
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(markerShown("MusicOnOff"));
    EXPECT_FALSE(sound().gameplayMusic->isPlaying());
    // The fade was ten frames in and had lowered the volume; the stop has to give back the 0.5 it
    // started from, or the music would come back quieter.
    EXPECT_EQ(sound().gameplayMusic->volume(), 0.5f) << "the fade gives its volume back";
    EXPECT_EQ(storedOnDisk("MusicOn"), 0);
    backend.stepSeconds(1.f);
    EXPECT_FALSE(sound().gameplayMusic->isPlaying());

    tap("MusicButton");
    EXPECT_FALSE(markerShown("MusicOnOff"));
    EXPECT_TRUE(heard(sound().gameplayMusic));
    EXPECT_EQ(storedOnDisk("MusicOn"), 1);
}

TEST_F(SoundSettingsTest, MusicSwitchedOnAfterTheScreensMutedEverythingIsHeard) {
    start();
    sound().SetSound(false);
    ASSERT_FALSE(heard(sound().gameplayMusic));
    tap("MusicButton");  // off
    tap("MusicButton");  // on again: what the marker shows is heard
    EXPECT_TRUE(heard(sound().gameplayMusic));
    sound().Play_Error();
    // Switching the music on unmutes the music alone; the sound switch is still off, so effects
    // stay silent.
    EXPECT_FALSE(heard(sound().error));
}

}  // namespace
}  // namespace tn::test
