// From launch to the room and back: the launch count and the splash bar, the home screen's
// start and buttons, the map's room buttons, its back question and the sound buttons, all
// through pointer input and the back key on the game's own scenes.

#include <limits>

#include "engine/audio/audio_source.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/audio/sound_manager.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"
#include "game/state/global_variables.h"
#include "game/state/play_flags.h"
#include "game/ui/menu_manager.h"
#include "game/ui/screens/menu_screen.h"
#include "game/ui/widgets/scroll_rect_snap_controller.h"
#include "screens/screens_fixture.h"

namespace tn::test {
namespace {

// Plays whole stretches of the game: a test starts at the intro or a given scene, taps buttons or
// presses the back key, and steps frames until the expected scene is there. Results are read from
// the scene name, the objects on screen and the game's statics, which carry on from one scene to
// the next and are reset by the fixture around each test. Delays are measured on the world's clock
// in frames of 1/60 s, so expected times carry a tolerance of about a frame.
class SceneFlowTest : public ScreenTest {
protected:
    bool blocking() { return at("Canvas/BlockAll").get<CanvasGroup>()->blocksPointer; }
    Button& roomButton(int n) { return *at("ButtonPlayRoom" + std::to_string(n)).get<Button>(); }
    bool lockShown(int n) {
        return at("ButtonPlayRoom" + std::to_string(n)).findChild("Lock")->activeFlag();
    }
    // Steps the map's carousel forward until room `n` is in the middle.
    void scrollMapTo(int n) {
        // currentCharacter counts from 0, so room 3 is in the middle at index 2. The loop only
        // goes forward and ends only when the room is reached, so `n` must be a room the carousel
        // has. Each half second lets it come to rest before the index is read again.
        auto& carousel = *at("Canvas/Rooms/Content").get<ScrollRectSnapController>();
        while (carousel.currentCharacter < n - 1) {
            tap("Canvas/ButtonNext");
            settle(0.5f);
        }
    }
    // Seconds of game time from now until `scene` has loaded.
    float secondsUntil(const std::string& scene) {
        // Time spent inside an earlier tap is not included. runUntil() gives up after 300 frames,
        // so a scene that does not come fails the test after 5 s.
        const double start = world().clock().time;
        runUntil(scene);
        return static_cast<float>(world().clock().time - start);
    }
    void openMap() {
        launchTo("Home");
        tap("Canvas/ButtonPlay");
        runUntil("Map");
        backend.stepFrames(1);  // the map's first frame has set its buttons
    }
};

TEST_F(SceneFlowTest, EachLaunchIsCountedAndTheSplashFillsItsBarForASecond) {
    ASSERT_TRUE(world().loadSceneNow("Intro"));
    runUntil("Splash");
    EXPECT_EQ(prefs().getInt("appStartedNumber", -1), 1) << "absent before: the first launch";
    const Image& bar = *at("ProgressBar").get<Image>();
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.05f);
    // Three frames are 0.05 s and raise the bar from 0.05 to 0.10, a rate of one full bar a
    // second.
    backend.stepFrames(3);  // 0.05 s
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.10f);
    // Adds the 0.05 s already played above. `bar` belongs to the splash scene and must not be read
    // once Home has loaded.
    const float seconds = secondsUntil("Home") + 0.05f;
    EXPECT_GE(seconds, 1.f) << "about a second after the splash started";
    EXPECT_LE(seconds, 1.1f);

    ASSERT_TRUE(world().loadSceneNow("Splash"));  // the next launch
    backend.stepFrames(1);
    EXPECT_EQ(prefs().getInt("appStartedNumber", -1), 2);
}

TEST_F(SceneFlowTest, ALaunchCountAtItsLimitStaysThere) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // One below the limit still counts up to 2147483647; at the limit another step would overflow
    // a signed integer, so the count has to stay.
    for (const int32_t stored : {kMost - 1, kMost}) {
        prefs().setInt("appStartedNumber", stored);
        ASSERT_TRUE(world().loadSceneNow("Splash"));
        backend.stepFrames(1);
        EXPECT_EQ(prefs().getInt("appStartedNumber"), kMost) << "stored " << stored;
        EXPECT_EQ(RateFlags::appStartedNumber, kMost);
    }
}

TEST_F(SceneFlowTest, TheIntroKeepsTheRunsManagersAndTheHomeScreenStartsReady) {
    // Both values start out as the opposite of what is expected at the end, so the checks below
    // prove that the start changed them.
    prefs().setInt("TUTORIAL", 0);
    GameData::bOutOfTime = true;
    launchTo("Home");
    backend.stepFrames(1);
    EXPECT_NE(SoundManager::Instance(), nullptr) << "the sound manager came with the intro";
    EXPECT_NE(world().findByName("EscapeButtonManager"), nullptr);
    EXPECT_EQ(GlobalVariables::applicationID, "com.Vardelline");
    EXPECT_FALSE(world().system<InputSystem>()->multiTouchEnabled()) << "one finger at a time";
    EXPECT_FALSE(blocking());
    EXPECT_FALSE(GameData::bOutOfTime) << "GameData.Init ran";
    EXPECT_EQ(prefs().getInt("TUTORIAL", -1), 1);
    EXPECT_TRUE(SoundManager::Instance()->gameplayMusic->isPlaying());
}

TEST_F(SceneFlowTest, EveryButtonOfTheScreensClicksAndNothingGoesWrongOnTheWay) {
    launchTo("Home");
    // The sound manager outlives the scene changes, so this reference holds from Home through the
    // map.
    AudioSource& click = *SoundManager::Instance()->buttonClick.get();
    const auto clicks = [&](const std::string& button) {
        // Silences the click of the button before, so a playing source can only come from this
        // tap.
        click.stop();
        tap(button);
        // Read before the wait, as a short click could be over after 0.3 s.
        const bool heard = click.isPlaying();
        settle(0.3f);  // any pop-up it opened is open
        return heard;
    };
    EXPECT_TRUE(clicks("Canvas/ButtonHelp"));
    EXPECT_TRUE(clicks("Canvas/PopUps/PopUpHelp/AnimationHolder/Body/Buttons/ButtonClose"));
    EXPECT_TRUE(clicks("Canvas/ButtonMoreGames"));
    EXPECT_FALSE(
        clicks("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/ButtonClose"))
        << "the list's close button goes to the menu manager, which has no click";
    EXPECT_TRUE(clicks("Canvas/ButtonPlay"));
    runUntil("Map");
    backend.stepFrames(1);
    EXPECT_TRUE(clicks("Canvas/ButtonBack"));
    EXPECT_TRUE(clicks("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/Buttons/ButtonNo"));
    EXPECT_TRUE(clicks("Canvas/ButtonMoreGames"));
    tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/ButtonClose");
    settle(0.3f);
    EXPECT_TRUE(clicks("ButtonPlayRoom1"));
    // Goes through the log of the whole run, from the intro on, and not just the lines since the
    // last look.
    for (const LogLine& line : world().log().lines())
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(SceneFlowTest, PlayLoadsTheMap0_3SecondsLater) {
    launchTo("Home");
    tap("Canvas/ButtonPlay");
    EXPECT_TRUE(GlobalVariables::firstTimeMainScene);
    // Expects 0.325 s give or take a frame, about 0.308 to 0.342 s, because the load takes effect
    // a frame or two after the delay is over.
    EXPECT_NEAR(secondsUntil("Map"), 0.3f + 1.5f / 60, 1.f / 60);
}

TEST_F(SceneFlowTest, TheMapOpensTheRoomsUpToTheLastLevel) {
    // 8 leaves every room open; 3 locks rooms 4 to 8.
    for (const int last : {8, 3}) {
        SCOPED_TRACE("LastLevel " + std::to_string(last));
        GameData::LastLevel = last;
        openMap();
        for (int n = 1; n <= 8; ++n) {
            EXPECT_EQ(roomButton(n).interactable, n <= last) << "room " << n;
            EXPECT_EQ(lockShown(n), n > last) << "room " << n;
        }
        if (last == 3) {
            // The locked room is brought to the middle first, so that the tap lands on its button
            // and is refused for the lock alone.
            scrollMapTo(4);
            tap("ButtonPlayRoom4");
            settle(0.5f);
            EXPECT_EQ(world().sceneName(), "Map") << "a locked room cannot be pressed";
            EXPECT_EQ(GameData::CurrentLevel, 1);
        }
    }
}

TEST_F(SceneFlowTest, ARoomButtonRecordsTheRoomAndLoadsItBehindTheBlocker) {
    openMap();
    scrollMapTo(3);
    tap("ButtonPlayRoom3");
    EXPECT_EQ(GameData::CurrentLevel, 3);
    EXPECT_EQ(RoomScene::selectedRoom, 3);
    EXPECT_TRUE(blocking()) << "nothing else can be pressed at once";
    // The time is noted before the tap on the back button, whose frames would be lost if
    // secondsUntil() were used after it.
    const double clicked = world().clock().time;
    tap("Canvas/ButtonBack");
    EXPECT_EQ(MenuManager::activeMenu, "") << "the back button is behind the blocker";
    runUntil("Room");
    EXPECT_NEAR(world().clock().time - clicked, 0.3 + 1.5 / 60, 1.0 / 60);
}

TEST_F(SceneFlowTest, LeavingTheMapOpensOnlyTheFirstRoomUntilTheRestAreWonAgain) {
    openMap();
    tap("Canvas/ButtonBack");
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    settle(0.3f);
    tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/Buttons/ButtonNo");
    settle(0.3f);
    EXPECT_FALSE(at("Canvas/PopUps").findChild("PopUpAreYouSure")->activeFlag());
    // Answering no leaves the progress alone; the yes below is what sets it back to 1.
    EXPECT_EQ(GameData::LastLevel, 8);

    tap("Canvas/ButtonBack");
    settle(0.3f);
    tap("Canvas/PopUps/PopUpAreYouSure/AnimationHolder/Body/Buttons/ButtonYes");
    EXPECT_EQ(GameData::LastLevel, 1);
    EXPECT_TRUE(blocking());
    // Leaving takes 0.8 s, longer than the 0.3 s after the play button.
    EXPECT_NEAR(secondsUntil("Home"), 0.8f + 1.5f / 60, 1.f / 60);

    tap("Canvas/ButtonPlay");
    runUntil("Map");
    backend.stepFrames(1);
    // Room 2 was open before leaving, so finding it locked shows that the map took up the lowered
    // LastLevel on loading.
    EXPECT_TRUE(roomButton(1).interactable);
    EXPECT_FALSE(roomButton(2).interactable);
}

TEST_F(SceneFlowTest, TheBackKeyOnTheMapAsksBeforeLeaving) {
    openMap();
    input.back();
    EXPECT_EQ(MenuManager::activeMenu, "PopUpAreYouSure");
    settle(2.1f);
    // A second back key answers like the no button: the question closes and the map stays.
    input.back();  // closes the question
    settle(0.3f);
    EXPECT_EQ(MenuManager::activeMenu, "");
    EXPECT_FALSE(at("Canvas/PopUps").findChild("PopUpAreYouSure")->activeFlag());
    EXPECT_EQ(world().sceneName(), "Map");
}

TEST_F(SceneFlowTest, TheBackKeyAtHomeShowsAnAdvertOnceAndDoesNotQuit) {
    launchTo("Home");
    settle(3.5f);  // the networks have their adverts loaded
    input.back();
    backend.stepFrames(1);
    // Stops the test if no advert is up, since the checks below would pass even if the key had
    // done nothing.
    ASSERT_NE(world().system<nest::SimulatedAdNetworks>()->presenter().overlay(), nullptr);
    EXPECT_EQ(world().sceneName(), "Home");
    EXPECT_FALSE(backend.host().quitting());
}

TEST_F(SceneFlowTest, TheMoreGamesListIsLaidOutOneBelowTheOtherOnEveryScreen) {
    const std::string list = "Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/List";
    // Expects the list to have been opened by the caller, and closes it at the end so that the
    // screen's own buttons can be tapped again.
    const auto expectLaidOut = [&] {
        settle(0.3f);
        // Starts far above any screen, so the first game passes whatever its place.
        float above = 1e9f;
        for (const char* game : {"Game1", "Game2", "Game3"}) {
            const float y = screenPosition(at(list + "/" + game)).y;
            // Heights fall from one game to the next, each by at least 96: with Game1 at 400,
            // Game2 may be at 304 at most.
            EXPECT_LE(y, above - 96.f) << game << " lies below the one before, not on it";
            above = y;
        }
        tap("Canvas/PopUps/PopUpCrossPromotion/AnimationHolder/Body/Buttons/ButtonClose");
        settle(0.3f);
    };
    launchTo("Home");
    tap("Canvas/ButtonMoreGames");
    expectLaidOut();
    tap("Canvas/ButtonPlay");
    runUntil("Map");
    backend.stepFrames(1);
    tap("Canvas/ButtonMoreGames");
    expectLaidOut();
    tap("ButtonPlayRoom1");
    runUntil("Room");
    settle(2.1f);
    tap("Canvas/HUD/ButtonMenu");
    settle(0.3f);
    tap("Canvas/HUD/MoreOptions/ButtonMoreApps");
    SCOPED_TRACE("the room");
    expectLaidOut();
}

TEST_F(SceneFlowTest, TheSoundButtonSwitchesTheSoundAndClicksOnlyWhenItComesOn) {
    for (const std::string screen : {"Home", "Map"}) {
        SCOPED_TRACE(screen);
        // The launch through the intro brings the sound manager, which is still there when the
        // second pass loads the map directly.
        if (screen == "Home")
            launchTo("Home");
        else
            show("Map");
        backend.stepFrames(1);
        SoundManager& sound = *SoundManager::Instance();
        const Image& icon = *at("Canvas/ButtonSound/Icon").get<Image>();
        const MenuScreen& controller = *world().mainCameraObject()->get<MenuScreen>();
        // The second pass depends on the first having switched the sound on again.
        ASSERT_EQ(SoundManager::soundOn, 1);
        EXPECT_EQ(icon.picture(), controller.SoundOn);
        tap("Canvas/ButtonSound");
        EXPECT_EQ(SoundManager::soundOn, 0);
        EXPECT_EQ(prefs().getInt("SoundOn", -1), 0);
        EXPECT_EQ(icon.picture(), controller.SoundOff);
        // With the sound off the source is muted, so the check is on mute() and not on whether the
        // click is playing.
        EXPECT_TRUE(sound.buttonClick->mute()) << "the click is not heard";
        tap("Canvas/ButtonSound");
        EXPECT_EQ(SoundManager::soundOn, 1);
        EXPECT_EQ(icon.picture(), controller.SoundOn);
        EXPECT_FALSE(sound.buttonClick->mute());
        EXPECT_TRUE(sound.buttonClick->isPlaying()) << "the click is heard";
    }
}

}  // namespace
}  // namespace tn::test
