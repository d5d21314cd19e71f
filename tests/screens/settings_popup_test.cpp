// The settings pop-up of the home screen, tapped as a player taps it: the gear opens it on the
// back-key stack, every switch stores its choice at once and shows it, the back key and "Done"
// close it, and the vibration switch shows only on a device that vibrates.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/image.h"
#include "game/audio/sound_manager.h"
#include "game/state/player_options.h"
#include "game/ui/escape_button_manager.h"
#include "game/ui/menu_manager.h"
#include "screens/screens_fixture.h"

namespace tn::test {
namespace {

// Drives the pop-up through the fixture's finger and back key, with the preferences kept in a file
// in the test's own folder. A choice is checked in up to three places: the switch's picture, the
// value in the store, and the same key read from the file. Each test launches to Home, lets half a
// second pass and opens the pop-up through openSettings before it touches a row. The restart test
// builds a second game on the same file, and the vibrating fixture differs only in the device flag
// it hands down.
const std::string kSettings = "Canvas/PopUps/PopUpSettings";

// PrefsFolder stands before ScreenTest because bases are built in that order: the constructor
// passes dir.file() to ScreenTest, so the folder must already exist. They go in reverse, so the
// folder outlasts the game that writes into it.
class SettingsPopUpTest : public PrefsFolder, public ScreenTest {
protected:
    explicit SettingsPopUpTest(bool vibrates = false)
        : ScreenTest(options(dir.file("prefs.json"), vibrates)) {}
    // Static, since it runs while the bases are still being built. The restart test calls it again
    // to start its second game with the same settings.
    static HeadlessOptions options(const std::string& file, bool vibrates) {
        HeadlessOptions o = screenOptions(file);
        o.vibrates = vibrates;
        return o;
    }

    std::string row(const std::string& name) {
        return kSettings + "/AnimationHolder/Body/Options/" + name;
    }
    bool open() {
        const SceneObject* o = world().find(kSettings);
        return o && o->activeInScene();
    }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on with its next
    // line.
    void openSettings() {
        tap("Canvas/ButtonSettings");
        settle(0.5f);
        ASSERT_TRUE(open());
    }
    // The switch's off picture (a sound switch's marker) is showing.
    bool offShown(const std::string& name) {
        // Any row but "Sound" that lacks "Switch/Off" is looked up as the music switch. The result
        // is false both when the marker is disabled and when there is none.
        const SceneObject& r = at(row(name));
        const SceneObject* mark = r.findChild("Switch/Off");
        if (!mark) mark = r.findChild(name == "Sound" ? "Switch/SoundOnOff" : "Switch/MusicOnOff");
        return mark && mark->get<Image>()->enabled();
    }
    const std::string& backTop() { return EscapeButtonManager::EscapeButonFunctionStack.top(); }
    std::string onDisk(const std::string& key) { return storedOnDisk(dir.file("prefs.json"), key); }
};

TEST_F(SettingsPopUpTest, TheGearOpensItOnTheBackKeyStackAndBackOrDoneClosesIt) {
    launchTo("Home");
    settle(0.5f);
    openSettings();
    EXPECT_EQ(MenuManager::activeMenu, "PopUpSettings");
    EXPECT_EQ(backTop(), "ClosePopUpMenuEsc*PopUpSettings");

    input.back();
    settle(0.5f);
    EXPECT_FALSE(open());
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_EQ(backTop(), "ExitGame");

    openSettings();
    // "Done" must take the back-key entry away too. If it stayed, the next back press would go to
    // a pop-up already closed instead of to "ExitGame".
    tap(kSettings + "/AnimationHolder/Body/Buttons/ButtonDone");
    settle(0.5f);
    EXPECT_FALSE(open());
    EXPECT_EQ(backTop(), "ExitGame") << "its entry went with it";
}

TEST_F(SettingsPopUpTest, EverySwitchStoresItsChoiceAtOnceAndShowsIt) {
    struct Case {
        const char* row;
        const char* key;
        // 0 or 1, so that 1 - byDefault is the value after one tap.
        int byDefault;
    };
    const Case cases[] = {
        {"Sound", "SoundOn", 1},           {"Music", "MusicOn", 1},
        {"ToolTips", "ToolTips", 1},       {"RelaxedPlay", "RelaxedPlay", 0},
        {"TapToPlace", "TapToPlace", 0},   {"ReducedMotion", "ReducedMotion", 0},
        {"LargerTouch", "LargerTouch", 0},
    };
    launchTo("Home");
    settle(0.5f);
    openSettings();
    // Two taps per row, so each switch ends at its default. RelaxedPlay starts at 0 with its off
    // picture showing; the first tap stores 1 and hides the picture, the second stores 0 and shows
    // it again.
    for (const Case& c : cases) {
        EXPECT_EQ(offShown(c.row), c.byDefault == 0) << c.row;
        tap(row(c.row));
        settle(0.1f);
        // The fallback -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(prefs().getInt(c.key, -1), 1 - c.byDefault) << c.row;
        EXPECT_EQ(onDisk(c.key), std::to_string(1 - c.byDefault)) << c.row << ": not yet on disk";
        EXPECT_EQ(offShown(c.row), c.byDefault == 1) << c.row;
        tap(row(c.row));
        settle(0.1f);
        EXPECT_EQ(prefs().getInt(c.key, -1), c.byDefault) << c.row;
        EXPECT_EQ(offShown(c.row), c.byDefault == 0) << c.row;
    }
    // The lookup takes in inactive objects, so the test proves that the row exists and is hidden,
    // not merely absent.
    const SceneObject* vibration = world().findIncludingInactive(row("Vibration"));
    ASSERT_NE(vibration, nullptr);
    EXPECT_FALSE(vibration->activeInScene()) << "nothing vibrates here";
}

TEST_F(SettingsPopUpTest, OpenedAgainItShowsTheSwitchesAsTheyAreNow) {
    launchTo("Home");
    settle(0.5f);
    openSettings();
    tap(row("TapToPlace"));
    tap(row("Sound"));
    settle(0.1f);
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(at("Canvas/ButtonSound/Icon").get<Image>()->picture()->path, "Pictures/Menu/SoundOff")
        << "the home screen's sound button follows the pop-up's switch";
    input.back();
    settle(0.5f);

    // The home screen's own sound button turns the sound on while the pop-up is closed.
    tap("Canvas/ButtonSound");
    settle(2.f);
    EXPECT_EQ(SoundManager::soundOn, 1);
    // Sound was switched off in the pop-up and on again outside it, so a pop-up that kept its
    // earlier picture would fail here. TapToPlace was changed only inside and must still be on.
    openSettings();
    EXPECT_FALSE(offShown("Sound"));
    EXPECT_FALSE(offShown("TapToPlace"));
}

// Every default turned over by taps, then the game quit and started again on the same file: the
// next launch's pop-up shows each choice as it was left, and the game plays by it.
TEST_F(SettingsPopUpTest, EveryChoiceIsKeptAcrossARestart) {
    struct Row {
        const char* name;
        const char* mark;  // the off picture, or a sound switch's marker
        bool onAtFirst;
    };
    const Row rows[] = {
        {"Sound", "Switch/SoundOnOff", true}, {"Music", "Switch/MusicOnOff", true},
        {"ToolTips", "Switch/Off", true},     {"RelaxedPlay", "Switch/Off", false},
        {"TapToPlace", "Switch/Off", false},  {"ReducedMotion", "Switch/Off", false},
        {"LargerTouch", "Switch/Off", false},
    };
    launchTo("Home");
    settle(0.5f);
    openSettings();
    for (const Row& r : rows) {
        tap(row(r.name));
        settle(0.1f);
    }

    std::string error;
    // Stands in for the end of the process. It comes before the second game is built, so that game
    // has to take the choices from the file and not from statics the first one left.
    resetGameStatics();
    HeadlessBackend next(options(dir.file("prefs.json"), false));
    ASSERT_TRUE(next.world().loadSceneNow("Intro", &error)) << error;
    // Gives the intro at most 300 frames to reach Home; the assertion after the loop then fails
    // the test instead of letting it wait for ever.
    for (int f = 0; f < 300 && next.world().sceneName() != "Home"; ++f)
        next.stepFrames(1);
    ASSERT_EQ(next.world().sceneName(), "Home");
    next.stepSeconds(0.5f);
    // The fixture's input belongs to the first game, so the second needs a finger of its own.
    ScriptedInput finger(next);
    finger.tapAt(*next.world().find("Canvas/ButtonSettings"));
    next.stepSeconds(0.5f);
    for (const Row& r : rows) {
        const SceneObject* mark = next.world().find(row(r.name) + "/" + r.mark);
        ASSERT_NE(mark, nullptr) << r.name;
        // One tap turned each switch over, so the off mark shows exactly where the switch was on
        // at first: ToolTips went from on to off and its mark is enabled, RelaxedPlay went from
        // off to on and its mark is not.
        EXPECT_EQ(mark->get<Image>()->enabled(), r.onAtFirst) << r.name << ": shown as before";
    }
    const nest::PlayerOptions& kept = *nest::PlayerOptions::of(next.world());
    EXPECT_FALSE(kept.isOn(nest::PlayerOption::ToolTips));
    EXPECT_TRUE(kept.isOn(nest::PlayerOption::RelaxedPlay));
    EXPECT_TRUE(kept.isOn(nest::PlayerOption::TapToPlace));
    EXPECT_TRUE(kept.isOn(nest::PlayerOption::ReducedMotion));
    EXPECT_TRUE(kept.isOn(nest::PlayerOption::LargerTouch));
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(SoundManager::musicOn, 0);
}

// Whether the device vibrates is fixed when the game is built, so it goes through the constructor;
// TEST_F also needs one without arguments.
class VibratingSettingsPopUpTest : public SettingsPopUpTest {
protected:
    VibratingSettingsPopUpTest() : SettingsPopUpTest(true) {}
};

TEST_F(VibratingSettingsPopUpTest, OnAPhoneThatVibratesItsSwitchIsThereAndOffAtFirst) {
    launchTo("Home");
    settle(0.5f);
    openSettings();
    ASSERT_TRUE(at(row("Vibration")).activeInScene());
    EXPECT_TRUE(offShown("Vibration"));
    tap(row("Vibration"));
    settle(0.1f);
    EXPECT_EQ(onDisk("Vibration"), "1");
    EXPECT_FALSE(offShown("Vibration"));
}

}  // namespace
}  // namespace tn::test
