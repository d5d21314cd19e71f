// The room's buttons: pause and resume with their timings, the more-options menu that folds by
// itself, the more-apps pop-up and the back key, the sound switch, the level-end buttons, and
// one finger at a time on the play field.

#include "engine/input/input_system.h"
#include "game/ui/escape_button_manager.h"
#include "room/room_scene_fixture.h"

namespace tn::test {
namespace {

constexpr const char* kPause = "Canvas/HUD/ButtonPause";
constexpr const char* kMenu = "Canvas/HUD/ButtonMenu";

// Tests here mostly reach play through enterAndPlay() and then step the simulated clock by hand.
// Most waits stop just short of a limit and then just past it, so a changed delay in the game
// shows up as a failure on one side.
class RoomControlsTest : public RoomSceneTest {
protected:
    // Reads the foreground blocker alone. Canvas/BlockAll is a separate group, which the more-apps
    // test checks by its own path.
    bool blocked() { return at("Canvas/ForegroundBlockAll").get<CanvasGroup>()->blocksPointer; }
    // The x scale of the button's background tells the menu's state: -1 when open, 1 when folded.
    float menuMirror() { return at("Canvas/HUD/ButtonMenu/BG").localScale().x; }
    // The ASSERT ends only this helper when it fails; the calling test runs on. The 0.3 s spent
    // here already count towards the five seconds after which the menu folds.
    void openMenu() {
        tap(kMenu);
        backend.stepSeconds(0.3f);  // it drops down
        ASSERT_TRUE(RoomScene::bMoreOptionsMenu);
    }
    // Seconds from now until the more-options menu folds by itself (or -1 within `limit`).
    float secondsUntilTheMenuFolds(float limit) {
        const double start = world().clock().time;
        if (!waitFor([] { return !RoomScene::bMoreOptionsMenu; }, limit)) return -1.f;
        return static_cast<float>(world().clock().time - start);
    }
};

TEST_F(RoomControlsTest, PauseIsRefusedDuringTheStartPauseAndWhileATaskAnimates) {
    enter(1);
    backend.stepSeconds(1.f);
    // Both ways to pause are tried at about 1 s, inside the two-second start pause, and the one
    // check below covers both. The half second before it lets a late opening show itself.
    tap(kPause);
    input.back();
    backend.stepSeconds(0.5f);
    EXPECT_FALSE(popUpOpen("PopUpPause"));

    // 1 + 0.5 + 0.6 makes 2.1 s, just past the start pause, so the picture can now take a tap.
    backend.stepSeconds(0.6f);
    tap(item("Picture2").object());
    // Without a running animation the refusal below would prove nothing, so the test stops here if
    // the tap started none.
    ASSERT_TRUE(RoomScene::bTaskAnim);
    tap(kPause);
    EXPECT_FALSE(popUpOpen("PopUpPause")) << "not while the picture turns and its sparkles fly";
    ASSERT_TRUE(waitFor([] { return !RoomScene::bTaskAnim; }, 2.f));
    tap(kPause);
    EXPECT_TRUE(popUpOpen("PopUpPause"));
}

TEST_F(RoomControlsTest, PauseBlocksTouchesThreeSecondsAndResumePlaysOnAfterSevenTenths) {
    enterAndPlay(1);
    tap(kPause);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(popUpOpen("PopUpPause"));
    EXPECT_EQ(MenuManager::activeMenu, "PopUpPause");
    EXPECT_TRUE(blocked());
    // 2.9 s is just inside the three-second block; the next 0.15 s make 3.05 s, just outside it.
    backend.stepSeconds(2.9f);
    EXPECT_TRUE(blocked());
    backend.stepSeconds(0.15f);
    EXPECT_FALSE(blocked());
    // The room starts at 4:45 and one second was used up before the pause. The 3 s spent paused
    // have taken nothing more.
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), "4:44") << "the clock waits";

    tapPopUpButton("PopUpPause", "ButtonResume");
    EXPECT_TRUE(playing(&SoundManager::buttonClick));
    EXPECT_TRUE(blocked());
    // Resume has two separate delays: play goes on after 0.7 s, between the checks at 0.65 s and
    // 0.75 s, while the touch block set by the tap lasts 3 s.
    backend.stepSeconds(0.65f);
    EXPECT_TRUE(RoomScene::bPause);
    backend.stepSeconds(0.1f);
    EXPECT_FALSE(RoomScene::bPause);
    EXPECT_FALSE(popUpOpen("PopUpPause"));
    Item& picture = item("Picture1");
    tap(picture.object());
    EXPECT_FALSE(picture.taskCompleted()) << "touches stay blocked for 3 s after the tap";
    // 0.75 + 2.3 gives 3.05 s since the resume tap, so the same tap on the same picture now
    // counts.
    backend.stepSeconds(2.3f);
    EXPECT_FALSE(blocked());
    tap(picture.object());
    EXPECT_TRUE(picture.taskCompleted());
}

TEST_F(RoomControlsTest, TheBackKeyPausesAndPausingFoldsAnOpenMenuWithOneClick) {
    enterAndPlay(1);
    openMenu();
    EXPECT_FLOAT_EQ(menuMirror(), -1.f);
    EXPECT_EQ(at("Canvas/HUD/MoreOptions").get<Animator>()->currentStateName(), "Shown");
    // Pausing by the back key must fold the menu as well, which the flag and the mirrored
    // background both show.
    input.back();
    EXPECT_TRUE(popUpOpen("PopUpPause"));
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
    EXPECT_FLOAT_EQ(menuMirror(), 1.f);
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnPauseClick")
        << "the pause entry stays at the bottom";
}

TEST_F(RoomControlsTest, TheMenuFoldsAfterFiveUnpausedSecondsAndAReopeningCountsAnew) {
    enterAndPlay(1);
    openMenu();
    // With the 0.3 s in openMenu() the first opening is 3.3 s old. If its countdown outlived the
    // closing, the reopened menu would fold after about 1.7 s instead of 5.
    backend.stepSeconds(3.f);
    tap(kMenu);  // closed by hand
    EXPECT_FALSE(RoomScene::bMoreOptionsMenu);
    EXPECT_TRUE(playing(&SoundManager::buttonClick)) << "the menu button clicks";
    tap(kMenu);  // and opened again: five seconds from now
    // Earlier log lines are dropped, so the single "HIDE MORE OPTIONS" counted below belongs to
    // the automatic fold.
    forget();
    const float folded = secondsUntilTheMenuFolds(8.f);
    EXPECT_NEAR(folded, 5.f, 0.1f);
    EXPECT_EQ(count(logged(), "HIDE MORE OPTIONS"), 1);
    EXPECT_FLOAT_EQ(menuMirror(), 1.f);
}

TEST_F(RoomControlsTest, PausedSecondsDoNotCountTowardsFoldingTheMenu) {
    enterAndPlay(1);
    // Tapped directly and not through openMenu(), which would let 0.3 s pass before the opening
    // time is read.
    tap(kMenu);
    const double opened = world().clock().time;
    backend.stepSeconds(1.f);
    tap("Canvas/HUD/MoreOptions/ButtonMoreApps");  // pauses without folding the menu
    EXPECT_TRUE(popUpOpen("PopUpCrossPromotion"));
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    // Ten seconds are twice the folding time, so a countdown that ran on during the pause would
    // have folded the menu by now.
    backend.stepSeconds(10.f);
    EXPECT_TRUE(RoomScene::bMoreOptionsMenu);
    tapPopUpButton("PopUpCrossPromotion", "ButtonClose");
    // A timeout comes back as -1 and fails here, before the total is judged.
    ASSERT_GT(secondsUntilTheMenuFolds(8.f), 0.f);
    // 5 s of play, 10 s under the pop-up and the 0.7 s before play resumes add up to 15.7 s. The
    // tolerance takes in the frames that the taps and steps need.
    EXPECT_NEAR(world().clock().time - opened, 15.7, 0.6) << "five unpaused seconds in all";
}

TEST_F(RoomControlsTest, TheFoldedMenuCatchesNoTapOnTheRowItIsSquashedTo) {
    enterAndPlay(1);
    // The button's position is only worth tapping while the menu is really folded, so the state is
    // required first.
    ASSERT_EQ(at("Canvas/HUD/MoreOptions").get<Animator>()->currentStateName(), "Hidden");
    const Vec2 row = input.screenPositionOf(at("Canvas/HUD/MoreOptions/ButtonMoreApps"));
    // The row is wider than one point, so it is tapped in its middle and 100 screen units to
    // either side.
    for (const float dx : {0.f, -100.f, 100.f}) {
        input.tap({row.x + dx, row.y});
        backend.stepFrames(2);
        EXPECT_FALSE(popUpOpen("PopUpCrossPromotion")) << "a tap at " << row.x + dx;
        EXPECT_FALSE(RoomScene::bPause);
    }
}

TEST_F(RoomControlsTest, MoreAppsPausesAndTheBackKeyClosesItThenPausesAsBefore) {
    enterAndPlay(1);
    openMenu();
    tap("Canvas/HUD/MoreOptions/ButtonMoreApps");
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(playing(&SoundManager::buttonClick));
    // The pop-up's close entry lies on top of "btnPauseClick", so the back key closes the pop-up
    // before it can pause again.
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.top(), "btnCloseMoreAppsClick");
    backend.stepSeconds(2.5f);  // past the back key's lock
    forget();
    input.back();
    // The pop-up is gone after 0.4 s, but play resumes only 0.7 s after the press, hence the
    // second step to 0.8 s.
    backend.stepSeconds(0.4f);
    EXPECT_FALSE(popUpOpen("PopUpCrossPromotion"));
    EXPECT_EQ(count(logged(), "btnPauseClick"), 1) << "the entry below, logged by the close";
    backend.stepSeconds(0.4f);
    EXPECT_FALSE(RoomScene::bPause);
    // The second press comes 2.8 s after the first, when the back key answers again; with the
    // close entry gone it pauses.
    backend.stepSeconds(2.f);
    input.back();
    EXPECT_TRUE(popUpOpen("PopUpPause"));
}

TEST_F(RoomControlsTest, MoreAppsClosedByItsButtonLeavesNoBackEntryBehind) {
    enterAndPlay(1);
    openMenu();
    tap("Canvas/HUD/MoreOptions/ButtonMoreApps");
    backend.stepSeconds(0.3f);
    tapPopUpButton("PopUpCrossPromotion", "ButtonClose");
    // The whole stack is compared, not just its top: a close entry left behind would take the next
    // back press although its pop-up is already closed.
    EXPECT_EQ(EscapeButtonManager::EscapeButonFunctionStack.entries(),
              std::vector<std::string>{"btnPauseClick"});

    // What froze the room: once play goes on, the back key, the pause button within 0.7 s,
    // the back key again after its lock. Whatever opens, the player must still find a way on.
    backend.stepSeconds(0.8f);
    input.back();
    backend.stepSeconds(0.3f);
    tap(kPause);
    backend.stepSeconds(2.1f);
    input.back();
    // Longer than the three-second touch block, so the checks below see the state the room settles
    // in and not a passing one.
    backend.stepSeconds(3.5f);
    ASSERT_TRUE(popUpOpen("PopUpPause"));
    EXPECT_TRUE(RoomScene::bPause) << "play stays paused under the pause pop-up";
    EXPECT_FALSE(at("Canvas/BlockAll").get<CanvasGroup>()->blocksPointer);
    tapPopUpButton("PopUpPause", "ButtonResume");
    // Covers both the 0.7 s until play resumes and the 3 s until touches return; the tap on the
    // picture needs both.
    backend.stepSeconds(3.1f);
    EXPECT_FALSE(popUpOpen("PopUpPause"));
    EXPECT_FALSE(RoomScene::bPause);
    Item& picture = item("Picture1");
    tap(picture.object());
    EXPECT_TRUE(picture.taskCompleted());
    // Pausing is refused while a task animates, so the back key has to wait for the picture to
    // finish.
    ASSERT_TRUE(waitFor([] { return !RoomScene::bTaskAnim; }, 2.f));
    input.back();
    EXPECT_TRUE(popUpOpen("PopUpPause")) << "the back key pauses again";
}

TEST_F(RoomControlsTest, TheSoundButtonClicksOnlyWhenItTurnsTheSoundOn) {
    enterAndPlay(1);
    openMenu();
    const std::string sound = "Canvas/HUD/MoreOptions/ButtonSound";
    const std::string icon = sound + "/Icon";
    tap(sound);
    EXPECT_EQ(SoundManager::soundOn, 0);
    EXPECT_EQ(at(icon).get<Image>()->picture()->path, "Pictures/Room/SoundOff");
    // openMenu() made the same click sound, so this also relies on that one being over by now.
    EXPECT_FALSE(playing(&SoundManager::buttonClick));
    backend.stepSeconds(0.5f);
    tap(sound);
    EXPECT_EQ(SoundManager::soundOn, 1);
    EXPECT_EQ(at(icon).get<Image>()->picture()->path, "Pictures/Room/SoundOn");
    EXPECT_TRUE(playing(&SoundManager::buttonClick));
}

TEST_F(RoomControlsTest, ThePauseMenuLeavesForTheMapOrBuildsTheSameRoomAgain) {
    enterAndPlay(1);
    tap(kPause);
    backend.stepSeconds(0.5f);
    // The scene is called "Room" before and after, so the name proves little. The full 4:45 does,
    // because the paused room had already lost a second.
    tapPopUpButton("PopUpPause", "ButtonReplay");  // the room is replaced in the same frame
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Room");
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), "4:45");
    EXPECT_EQ(GameData::CompletedTasks, 0);

    // The new room has its own two-second start pause, during which the pause button would be
    // refused.
    backend.stepSeconds(2.1f);
    tap(kPause);
    backend.stepSeconds(0.5f);
    tapPopUpButton("PopUpPause", "ButtonMap");
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Map");
}

TEST_F(RoomControlsTest, NextRoomFromRoomThreeBuildsRoomFour) {
    enterAndPlay(3);
    // Leaving zero tasks open completes the level, which brings up the pop-up with the next-room
    // button.
    tidyAllBut(0);
    ASSERT_TRUE(waitFor([this] { return popUpOpen("PopUpLevelCompleted"); }, 1.5f));
    backend.stepSeconds(0.3f);
    tapPopUpButton("PopUpLevelCompleted", "ButtonNext");
    backend.stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Room");
    EXPECT_EQ(RoomScene::selectedRoom, 4);
    EXPECT_EQ(GameData::CurrentLevel, 4);
    // 35 tasks and 240 s belong to room four, so a change to that room's content has to be made
    // here too.
    EXPECT_EQ(GameData::TotalTasks, 35);
    EXPECT_EQ(GameData::TimeLeft, 240);
}

TEST_F(RoomControlsTest, ASecondFingerNeitherDragsASecondItemNorOneWhileAToolIsOut) {
    enterAndPlay(1);
    Host& host = backend.host();
    Item& candle = item("Candle");
    Item& rocket = item("Rocket");
    // Both positions are read before anything moves. The rocket's is used again further down,
    // which works because the rocket must not have been dragged.
    const Vec2 c = input.screenPositionOf(candle.object());
    const Vec2 r = input.screenPositionOf(rocket.object());
    host.pointer(0, PointerPhase::Pressed, c);
    host.pointer(1, PointerPhase::Pressed, r);
    backend.stepFrames(1);
    // Finger 0 ends 100 units to the right, where it is released below; finger 1 moves even
    // further, so a missing drag is not due to too short a move.
    for (int i = 1; i <= 5; ++i) {
        host.pointer(0, PointerPhase::Moved, c + Vec2{20.f * i, 0.f});
        host.pointer(1, PointerPhase::Moved, r + Vec2{-20.f * i, 30.f * i});
        backend.stepFrames(1);
    }
    EXPECT_TRUE(candle.dragging());
    EXPECT_FALSE(rocket.dragging()) << "the second finger is ignored";
    host.pointer(0, PointerPhase::Released, c + Vec2{100.f, 0.f});
    host.pointer(1, PointerPhase::Released, r);
    backend.stepSeconds(0.5f);

    // A tool in one hand, an item dragged with the other: the item stays.
    const Vec2 toolAt = input.screenPositionOf(tool(2).object());
    host.pointer(0, PointerPhase::Pressed, toolAt);
    // The finger has to move as well as press before the tool counts as taken; the ASSERT makes
    // sure it is out before the second finger comes down.
    host.pointer(0, PointerPhase::Moved, toolAt + Vec2{-40.f, 0.f});
    backend.stepFrames(1);
    ASSERT_EQ(CleaningTool::activeToolNo, 2);
    const Vec3 before = rocket.object().position();
    host.pointer(1, PointerPhase::Pressed, r);
    backend.stepFrames(1);
    host.pointer(1, PointerPhase::Moved, r + Vec2{-60.f, 60.f});
    backend.stepFrames(1);
    EXPECT_FALSE(rocket.dragging());
    // The flag alone would miss an item that jumped for a frame and was then let go, so its
    // position must be exactly the same too.
    EXPECT_EQ(rocket.object().position(), before);
}

}  // namespace
}  // namespace tn::test
