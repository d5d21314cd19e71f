// Hints and rewarded videos: three free hints with their badge, up to two hint displays paid
// with a video, the video for one more minute when time has run out, and what the player sees
// when no video can be shown.

#include "engine/render/sprite_renderer.h"
#include "room/room_scene_fixture.h"

namespace tn::test {
namespace {

constexpr const char* kHint = "Canvas/HUD/ButtonHint";
constexpr const char* kNoVideo = "Video not available at the moment";

// The hint tests share one pattern: choose with setAds() whether a video can be had, enter the
// room, use up what is free, then follow the delays with checks on both sides of each limit.
class RoomHintsTest : public RoomSceneTest {
protected:
    // A layer that is fading counts as not shown, because alpha must be exactly 1. The object can
    // therefore still be active when this returns false.
    bool hintShown() {
        const SceneObject* layer = at("HintWorld").findChild("HelpImageBG");
        return layer->activeInScene() && layer->get<CanvasGroup>()->alpha == 1.f;
    }
    bool blocked() { return at("Canvas/ForegroundBlockAll").get<CanvasGroup>()->blocksPointer; }
    std::string badgePicture() {
        return at(kHint).findChild("Badge")->get<Image>()->picture()->path;
    }
    std::string buttonPicture() { return at(kHint).get<Image>()->picture()->path; }
    bool badgeShown() { return at(kHint).findChild("Badge")->activeInScene(); }
    void useTheFreeHints() {
        for (int i = 0; i < 3; ++i) {
            tap(kHint);
            // A hint shows for 2.02 s and blocks touches for half a second more, 2.52 s in all. A
            // shorter wait would lose the next tap to the block.
            backend.stepSeconds(2.6f);
        }
        ASSERT_EQ(GameData::HintsLeft, 0);
    }
    // Time runs out with the video offer open (a video is known to be ready).
    void runOutWithTheOffer() {
        // Shortens the level by writing the clock directly; the last four seconds still run by
        // themselves, so what the game does near the end happens as usual.
        GameData::TimeLeft = 4;
        ASSERT_TRUE(waitFor([this] { return popUpOpen("PopUpWatchVideoForTime"); }, 6.f));
        backend.stepSeconds(0.4f);  // its opening animation
    }
};

TEST_F(RoomHintsTest, ThreeFreeHintsShowEveryTidyPictureForTwoSecondsWhileTouchesAreBlocked) {
    enterAndPlay(1);
    EXPECT_EQ(badgePicture(), "Pictures/Room/HintBadge3");
    tap(kHint);
    EXPECT_EQ(GameData::HintsLeft, 2);
    EXPECT_EQ(badgePicture(), "Pictures/Room/HintBadge2");
    EXPECT_EQ(text("Canvas/HUD/ButtonHint/Badge/Count"), "2");
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(blocked());
    // The tidy pictures are drawn over a copy of the room's background, not over the untidy room.
    const Image& copy = *at("HintWorld/HelpImageBG/BG").get<Image>();
    EXPECT_TRUE(copy.enabled() && copy.object().activeInScene());
    ASSERT_NE(copy.picture(), nullptr);
    // The same picture object is expected on both, so the copy follows whichever background the
    // room uses.
    EXPECT_EQ(copy.picture(), at("RoomWorld/ImageBG/BG").get<Image>()->picture());
    // One item stands for the rest: the candle's tidy picture must be fully opaque.
    const SceneObject& candleHint = *hintAnchor("E8").findChild("HLP_Candle");
    EXPECT_EQ(candleHint.get<SpriteRenderer>()->color.a, 1.f);

    tap(kHint);  // during the display: a click, nothing more
    EXPECT_EQ(GameData::HintsLeft, 2);
    // The second tap must not start the display anew, or the hint would still be showing here.
    backend.stepSeconds(2.f);
    EXPECT_FALSE(hintShown()) << "hidden 2.02 s after the tap";
    EXPECT_TRUE(blocked()) << "touches come back half a second later";
    // 2 + 0.6 s passes the 2.52 s at which touches return. By then the layer is switched off
    // altogether and not just transparent.
    backend.stepSeconds(0.6f);
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(at("HintWorld").findChild("HelpImageBG")->activeInScene());

    tap(kHint);
    backend.stepSeconds(2.6f);
    EXPECT_EQ(badgePicture(), "Pictures/Room/HintBadge1");
    tap(kHint);
    backend.stepSeconds(2.6f);
    EXPECT_EQ(GameData::HintsLeft, 0);
    // With no free hint left the badge disappears and the button changes to its video picture.
    EXPECT_FALSE(badgeShown());
    EXPECT_EQ(buttonPicture(), "Pictures/Room/HintVideo");
}

TEST_F(RoomHintsTest, WithLessThanThreeSecondsLeftTheHintButtonDoesNothingAtAll) {
    enterAndPlay(1);
    GameData::TimeLeft = 2;
    tap(kHint);
    // Not even the click sounds, unlike a tap during a running hint, which clicks but uses nothing
    // up.
    EXPECT_FALSE(playing(&SoundManager::buttonClick));
    EXPECT_EQ(GameData::HintsLeft, 3);
    EXPECT_FALSE(hintShown());
}

TEST_F(RoomHintsTest, TwoWatchedVideosPayForLongerHintsThenTheButtonIsOff) {
    setAds(nest::AdFill::Fill);
    enterAndPlay(1);
    useTheFreeHints();
    forget();
    tap(kHint);
    // The request's name tells the two uses of a video apart: "HintsButton" here, "Time" for the
    // extra minute.
    EXPECT_EQ(room().videoRequest(), "HintsButton");
    EXPECT_TRUE(GameData::bWatchVideoStart);
    backend.stepFrames(1);
    watchAdvert();
    std::vector<std::string> lines = logged();
    EXPECT_EQ(count(lines, "GOTOV VIDEO"), 1);
    EXPECT_EQ(count(lines, "VIDEO"), 1);
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(GameData::HintsLeft, 0) << "a paid hint uses no free one";
    // 4.9 s lies just inside the 5.02 s of a paid hint and the further 0.2 s just outside. A free
    // hint would have gone after 2.02 s.
    backend.stepSeconds(4.9f);
    EXPECT_TRUE(hintShown()) << "a paid hint shows for 5.02 s";
    backend.stepSeconds(0.2f);
    EXPECT_FALSE(hintShown());
    EXPECT_TRUE(at(kHint).get<Button>()->interactable);
    // Touches return half a second after the hint is hidden, so the next tap has to wait for that.
    backend.stepSeconds(0.6f);

    tap(kHint);
    backend.stepFrames(1);
    watchAdvert();
    EXPECT_EQ(room().hintVideosWatched(), 2);
    // The button is switched off as soon as the second video is watched, while its hint is still
    // to be shown.
    EXPECT_FALSE(at(kHint).get<Button>()->interactable);
    EXPECT_EQ(buttonPicture(), "Pictures/Room/HintOff");
    // Longer than the 5.02 s hint and the half second of blocked touches, so the tap below fails
    // because the button is off and not because something covers it.
    backend.stepSeconds(6.f);
    forget();
    tap(kHint);
    backend.stepFrames(2);
    EXPECT_FALSE(advertShowing());
    EXPECT_FALSE(hintShown());
}

TEST_F(RoomHintsTest, NoHintVideoHaltsPlayWithAMessageThatClosesItself) {
    setAds(nest::AdFill::Fail);
    enterAndPlay(1);
    useTheFreeHints();
    forget();
    tap(kHint);
    EXPECT_EQ(count(logged(), "ERROR HintsButton"), 1);
    EXPECT_TRUE(RoomScene::bPause);
    EXPECT_TRUE(popUpOpen("PopUpMessage"));
    EXPECT_EQ(
        text("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
        kNoVideo);
    EXPECT_FALSE(active("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder"))
        << "no empty title band";
    // Timed from the tap: still open at 2.4 s, closed at 2.8 s but paused, and playing again at
    // 3.4 s, since 2.5 + 0.7 makes 3.2 s.
    backend.stepSeconds(2.4f);
    EXPECT_TRUE(popUpOpen("PopUpMessage"));
    backend.stepSeconds(0.4f);
    EXPECT_FALSE(popUpOpen("PopUpMessage")) << "closed by itself after 2.5 s";
    EXPECT_TRUE(RoomScene::bPause);
    backend.stepSeconds(0.6f);
    EXPECT_FALSE(RoomScene::bPause) << "play resumes 0.7 s after the close";
    // A failed request must not count as a watched video, or the player would lose one of the two.
    EXPECT_EQ(room().hintVideosWatched(), 0) << "both hint videos are still to be had";
}

TEST_F(RoomHintsTest, TheNoVideoMessageClosesAtOnceWithItsButton) {
    setAds(nest::AdFill::Fail);
    enterAndPlay(1);
    useTheFreeHints();
    tap(kHint);
    backend.stepSeconds(0.4f);
    tapPopUpButton("PopUpMessage", "ButtonOK");
    // 0.5 s after the button the pop-up is closed but play still waits; 0.8 s is past the 0.7 s
    // delay.
    backend.stepSeconds(0.5f);
    EXPECT_FALSE(popUpOpen("PopUpMessage"));
    EXPECT_TRUE(RoomScene::bPause);
    backend.stepSeconds(0.3f);
    EXPECT_FALSE(RoomScene::bPause);
    // This ends 3.7 s after the hint tap, so the 2.5 s at which the message would have closed
    // itself are well over.
    backend.stepSeconds(2.5f);
    EXPECT_FALSE(popUpOpen("PopUpMessage")) << "the self-closing wait was stopped";
}

TEST_F(RoomHintsTest, TheVideoForTimeGivesOneMoreMinuteAndTheOfferIsMadeOnce) {
    setAds(nest::AdFill::Fill);
    enterAndPlay(1);
    forget();
    runOutWithTheOffer();
    tapPopUpButton("PopUpWatchVideoForTime", "ButtonWatch");
    EXPECT_EQ(room().videoRequest(), "Time");
    backend.stepFrames(1);
    watchAdvert();
    // The minute is there at once and the out-of-time flag is cleared, but the pause holds on for
    // another 0.7 s.
    EXPECT_EQ(GameData::TimeLeft, 60);
    EXPECT_FALSE(GameData::bOutOfTime);
    EXPECT_TRUE(RoomScene::bPause);
    ASSERT_TRUE(waitFor([] { return !RoomScene::bPause; }, 0.75f))
        << "play resumes 0.7 s after the video";
    EXPECT_FALSE(popUpOpen("PopUpWatchVideoForTime"));
    // One second of play takes one tick off the new minute, which shows that the clock runs again
    // and from 60.
    backend.stepSeconds(1.f);
    EXPECT_EQ(text("Canvas/HUD/Timer/TimeLeft"), "0:59");

    // The second time out goes straight to the level-failed pop-up, asked about once.
    GameData::TimeLeft = 4;
    // The offer was used up the first time, so even with a video available the level now fails
    // directly.
    ASSERT_TRUE(waitFor([this] { return popUpOpen("PopUpLevelFailed"); }, 6.f));
    EXPECT_FALSE(popUpOpen("PopUpWatchVideoForTime"));
    // The log has not been cleared since before the first time-out, so the one line covers both.
    EXPECT_EQ(count(logged(), "test10s"), 1) << "the late check happens once per level";
}

TEST_F(RoomHintsTest, RefusingTheOfferStopsTheClockAndFailsTheLevelHalfASecondLater) {
    setAds(nest::AdFill::Fill);
    enterAndPlay(1);
    runOutWithTheOffer();
    tapPopUpButton("PopUpWatchVideoForTime", "ButtonNoThanks");
    EXPECT_TRUE(at("Canvas/ForegroundBlockAll").get<CanvasGroup>()->blocksPointer);
    // The checks at 0.4 s and 0.6 s enclose the half second between refusing and failing.
    backend.stepSeconds(0.4f);
    EXPECT_FALSE(popUpOpen("PopUpLevelFailed"));
    backend.stepSeconds(0.2f);
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
    EXPECT_FALSE(popUpOpen("PopUpWatchVideoForTime"));
    // A tick still waiting would go on counting under the level-failed pop-up.
    EXPECT_FALSE(timer().isCallPending("TimerTick")) << "the clock is stopped";
    // Its buttons answer.
    backend.stepSeconds(0.5f);
    tapPopUpButton("PopUpLevelFailed", "ButtonReplay");
    backend.stepFrames(2);
    // All 24 items are open again and the clock is back at 285 s, which is the 4:45 a fresh room
    // shows.
    EXPECT_EQ(openItems().size(), 24u) << "the room is built again";
    EXPECT_EQ(GameData::TimeLeft, 285);
}

TEST_F(RoomHintsTest, NoVideoForTimeShowsTheMessageThenFailsTheLevelOnce) {
    setAds(nest::AdFill::Fail);
    enterAndPlay(1);
    GameData::TimeLeft = 2;
    backend.stepSeconds(1.f);           // the late check finds no video...
    // The order matters: the late check runs once per level, so a flag set after it stays set and
    // the offer opens although no video can be had.
    GameData::bWatchVideoReady = true;  // ...but one was known to be ready before
    ASSERT_TRUE(waitFor([this] { return popUpOpen("PopUpWatchVideoForTime"); }, 3.f));
    backend.stepSeconds(0.4f);
    // Cleared after the offer has opened, so that its own "Menu opened" line is not among the two
    // counted at the end.
    forget();
    tapPopUpButton("PopUpWatchVideoForTime", "ButtonWatch");
    EXPECT_EQ(count(logged(), "ERROR Time"), 1);
    EXPECT_TRUE(at("Canvas/ForegroundBlockAll").get<CanvasGroup>()->blocksPointer);
    // Steps from the watch button: nothing open at 0.4 s, the message at 0.6 s, touches free at
    // 1.2 s. Its button could not be tapped earlier.
    backend.stepSeconds(0.4f);
    EXPECT_FALSE(popUpOpen("PopUpWatchVideoForTime"));
    EXPECT_FALSE(popUpOpen("PopUpMessage"));
    backend.stepSeconds(0.2f);
    EXPECT_TRUE(popUpOpen("PopUpMessage")) << "the message 0.5 s after the offer closed";
    backend.stepSeconds(0.6f);
    EXPECT_FALSE(at("Canvas/ForegroundBlockAll").get<CanvasGroup>()->blocksPointer)
        << "touches come back a second after the watch button";
    tapPopUpButton("PopUpMessage", "ButtonOK");
    backend.stepSeconds(0.6f);
    EXPECT_TRUE(popUpOpen("PopUpLevelFailed"));
    // Outlasts the message's own 2.5 s wait. If closing by hand left that wait running, the level
    // could fail a second time here and the count would go above two.
    backend.stepSeconds(3.f);
    EXPECT_EQ(count(logged(), "Menu opened"), 2) << "the message and the failed level, once each";
    EXPECT_EQ(MenuManager::activeMenu, "PopUpLevelFailed");
    // The map button must still answer after all this, which shows that no blocker was left over
    // the pop-up.
    tapPopUpButton("PopUpLevelFailed", "ButtonMap");
    backend.stepFrames(2);
    EXPECT_EQ(world().sceneName(), "Map");
}

}  // namespace
}  // namespace tn::test
