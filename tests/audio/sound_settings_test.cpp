// The sound and music switches with their off markers, next to the sound manager.

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/class_info.h"
#include "engine/platform/preferences.h"
#include "engine/render/tintable.h"
#include "game/audio/sound_manager.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::test {
namespace {

// Stands in for an interface image: a component that shows a picture.
class OffMarker : public Component, public PictureHolder {
public:
    static void describe(ClassBuilder<OffMarker>&) {}
    PictureRef picture() const override { return picture_; }
    void setPicture(PictureRef p) override { picture_ = std::move(p); }

private:
    PictureRef picture_;
};

class SoundSettingsTest : public ::testing::Test {
protected:
    SoundSettingsTest() : backend(options()) {
        SoundManager::musicOn = 1;
        SoundManager::soundOn = 1;
        world().types().add<OffMarker>("OffMarker");
    }
    HeadlessOptions options() {
        HeadlessOptions o = gameOptions(TIDYNEST_ASSET_DIR);
        o.assetOverlays = {testData("audio")};
        o.preferencePath = dir.file("prefs.json");
        return o;
    }
    void start() {
        std::string error;
        ASSERT_TRUE(world().loadSceneNow("Settings", &error)) << error;
        backend.stepFrames(1);
    }
    bool markerShown(const char* name) {
        return world().findByName(name)->get<OffMarker>()->enabled();
    }
    // What a fresh process would read from the preference file.
    Preferences reloaded() {
        HeadlessOptions o = options();
        HeadlessBackend fresh(o);
        Preferences copy;
        for (const char* key : {"SoundOn", "MusicOn"})
            if (fresh.preferences().hasKey(key)) copy.setInt(key, fresh.preferences().getInt(key));
        return copy;
    }
    World& world() { return backend.world(); }
    Preferences& prefs() { return world().preferences(); }
    TempDir dir;
    HeadlessBackend backend;
};

TEST_F(SoundSettingsTest, SoundOnStoredWithoutMusicOnTurnsTheMusicSwitchOff) {
    prefs().setInt("SoundOn", 1);  // what the screens' sound buttons leave behind
    start();
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_TRUE(markerShown("MusicOnOff"));
    EXPECT_FALSE(markerShown("SoundOnOff"));
}

TEST_F(SoundSettingsTest, NothingStoredKeepsTheSwitchesAsTheyAre) {
    SoundManager::musicOn = 0;
    start();
    EXPECT_EQ(SoundManager::musicOn, 0) << "first launch: the settings read nothing";
    EXPECT_TRUE(markerShown("MusicOnOff"));
    EXPECT_FALSE(markerShown("SoundOnOff"));
}

TEST_F(SoundSettingsTest, TogglesFlipMarkersStoreBothSwitchesAndTouchNoSource) {
    prefs().setInt("SoundOn", 1);
    prefs().setInt("MusicOn", 1);
    start();
    SceneObject& canvas = *world().findByName("Canvas");
    SoundManager& sm = *SoundManager::Instance();

    world().sendMessage(canvas, "SoundOnOff");
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_TRUE(markerShown("SoundOnOff"));
    EXPECT_EQ(reloaded().getInt("SoundOn", -1), 0) << "flushed to disk";
    EXPECT_EQ(reloaded().getInt("MusicOn", -1), 1);
    EXPECT_FALSE(sm.buttonClick->mute()) << "the toggle mutes nothing";
    sm.Play_ButtonClick();
    EXPECT_FALSE(sm.buttonClick->isPlaying()) << "the next effect request sees the switch";

    world().sendMessage(canvas, "MusicOnOff");
    EXPECT_EQ(SoundManager::musicOn, 0);
    EXPECT_TRUE(markerShown("MusicOnOff"));
    EXPECT_TRUE(sm.gameplayMusic->isPlaying()) << "the music plays on";
    EXPECT_EQ(reloaded().getInt("MusicOn", -1), 0);

    world().sendMessage(canvas, "SoundOnOff");
    world().sendMessage(canvas, "MusicOnOff");
    EXPECT_FALSE(markerShown("SoundOnOff"));
    EXPECT_FALSE(markerShown("MusicOnOff"));
    EXPECT_EQ(reloaded().getInt("SoundOn", -1), 1);
    EXPECT_EQ(reloaded().getInt("MusicOn", -1), 1);
}

}  // namespace
}  // namespace tn::test
