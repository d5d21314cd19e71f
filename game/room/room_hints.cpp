// The hint and the rewarded videos of a level: three free hints, then up to two hint displays
// paid with a video, and once per level a video for more time when time has run out.

#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"
#include "game/state/tutorial_phase.h"
#include "game/ui/menu_manager.h"

namespace {

constexpr int32_t kLeastTimeForAHint = 3;  // seconds left below which the hint button is dead
constexpr float kHintShown = 2.f;          // a free hint, after its first 0.02 s
// Added while the tutorial's hint is showing: 2 + 2 = 4 seconds.
constexpr float kTutorialHintExtra = 2.f;
// Added to a hint earned with a video: 2 + 3 = 5 seconds.
constexpr float kVideoHintExtra = 3.f;
constexpr float kFlash = 0.02f;
// A plain wait after the hint has already turned transparent; the alpha does not change gradually.
constexpr float kHintFadeOut = 0.5f;
constexpr const char* kNoVideo = "Video not available at the moment";
// The request names go into menuWatchVideoName and tell the result handlers what the video was
// for.
constexpr const char* kHintRequest = "HintsButton";
constexpr const char* kTimeRequest = "Time";

// The call's result is not used. FinishWatchingVideo and FinishWatchingVideoError act on
// menuWatchVideoName, so callers set it first.
void askForAVideo() {
    if (AdsManager* ads = AdsManager::Instance()) ads->IsVideoRewardAvailable();
}

}  // namespace

void RoomScene::ShowHint() {
    // With 3 seconds left the button still works; with 2 the press is dropped without a click
    // sound.
    if (GameData::TimeLeft < kLeastTimeForAHint) return;
    playClick();
    if (GameData::HintsLeft >= 1 && !bHintActivated) {
        // The tutorial's hint costs nothing.
        if (!Tutorial::bTutorial) --GameData::HintsLeft;
        // Moves the tutorial on to kHintPressed, which FadeOutHint reads to show the hint longer
        // and then to end the tutorial.
        if (GameData::TutorialShown == 0 && Tutorial::TutorialPhase == nest::phase::kHintTurn)
            Tutorial::TutorialPhase = nest::phase::kHintPressed;
        // With the last free hint gone, picture 0 goes on the button itself and the badge is
        // hidden. Otherwise, say from 3 to 2, the text becomes "2" and the badge gets picture 2.
        if (GameData::HintsLeft == 0) {
            if (tn::Button* button = btnHintsLeft.get())
                if (auto* picture = button->object().get<tn::Image>();
                    picture && !hintsLeft.empty())
                    picture->setPicture(hintsLeft[0]);
            if (tn::Image* badge = imgHintsLeft.get()) badge->object().setActive(false);
        } else {
            if (tn::Text* text = txtHintsLeft.get())
                text->text = std::to_string(GameData::HintsLeft);
            if (tn::Image* badge = imgHintsLeft.get())
                if (static_cast<size_t>(GameData::HintsLeft) < hintsLeft.size())
                    badge->setPicture(hintsLeft[static_cast<size_t>(GameData::HintsLeft)]);
        }
        stopRoutine("FadeInHint");
        stopRoutine("FadeOutHint");
        bHintActivated = true;
        startRoutine("FadeInHint");
    } else if (GameData::HintsLeft == 0 && !bHintActivated &&
               videoBonusHints < GameData::VideoHints) {
        // videoBonusHints rises in FinishWatchingVideo, not here, so a video that fails does not
        // use up a bonus hint.
        menuWatchVideoName = kHintRequest;
        GameData::bWatchVideoStart = true;
        askForAVideo();
    }
}

tn::Routine RoomScene::FadeInHint() {
    // Input stays blocked until FadeOutHint has finished, as one hint runs through both routines.
    blockInput(true);
    if (tn::CanvasGroup* hint = HintBg.get()) hint->object().setActive(true);
    setHintAlpha(1.f);
    co_await tn::seconds(kFlash);
    startRoutine("FadeOutHint");
}

// A free hint is visible for 0.02 + 2 seconds, then stays transparent for 0.52 seconds before the
// layer is switched off and input returns.
tn::Routine RoomScene::FadeOutHint() {
    co_await tn::seconds(kHintShown);
    if (Tutorial::TutorialPhase == nest::phase::kHintPressed)
        co_await tn::seconds(kTutorialHintExtra);
    if (bVideoBonusHintActivated) {
        co_await tn::seconds(kVideoHintExtra);
        // Used up by this hint, so the next one gets the normal time.
        bVideoBonusHintActivated = false;
    }
    setHintAlpha(0.f);
    co_await tn::seconds(kFlash);
    co_await tn::seconds(kHintFadeOut);
    if (tn::CanvasGroup* hint = HintBg.get()) hint->object().setActive(false);
    // Until this point ShowHint starts no further hint and asks for no video.
    bHintActivated = false;
    blockInput(false);
    // The phase must still be kHintPressed here, since it marks this hint as the tutorial's; kOver
    // keeps later hints from ending the tutorial again.
    if (Tutorial::TutorialPhase == nest::phase::kHintPressed) {
        Tutorial::bTutorial = false;
        GameData::TuturialOver();
        Tutorial::TutorialPhase = nest::phase::kOver;
    }
}

void RoomScene::btnWatchVideoTime() {
    playClick();
    blockInput(true);
    menuWatchVideoName = kTimeRequest;
    GameData::bWatchVideoStart = true;
    askForAVideo();
    // Lifts the block after one second whether or not a video has begun, so the pop-up can be used
    // again.
    startRoutine("ErrorWatchVideoUnblock");
}

tn::Routine RoomScene::ErrorWatchVideoUnblock() {
    co_await tn::seconds(1.f);
    blockInput(false);
}

void RoomScene::btnTimeNoThanksClick() {
    playClick();
    blockInput(true);
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpWatchVideoForTime.get());
    startRoutine("TimeNoThanks");
}

// Reached from the refusal button and from closing the no-video message of a time request; both
// end in the level-failed pop-up.
tn::Routine RoomScene::TimeNoThanks() {
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpWatchVideoForTime.get());
    world().sendMessage(object(), "StopTimer");
    co_await tn::seconds(0.5f);
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(PopUpLevelFailed.get());
}

void RoomScene::FinishWatchingVideo() {
    world().log().info("GOTOV VIDEO");
    if (menuWatchVideoName == kHintRequest) {
        ++videoBonusHints;
        // With VideoHints at 2, the second finished video turns the button off.
        if (videoBonusHints >= GameData::VideoHints) {
            if (tn::Button* button = btnHintsLeft.get()) {
                button->interactable = false;
                if (auto* picture = button->object().get<tn::Image>())
                    picture->setPicture(imgHintsLeftOff);
            }
        }
        startRoutine("DelayPause");
        world().log().info("VIDEO");
        stopRoutine("FadeInHint");
        stopRoutine("FadeOutHint");
        // This hint bypasses ShowHint, so the flags are set here: one bars a second hint, the
        // other adds the 3 seconds. HintsLeft is not touched.
        bHintActivated = true;
        bVideoBonusHintActivated = true;
        startRoutine("FadeInHint");
    }
    if (menuWatchVideoName == kTimeRequest) {
        startRoutine("DelayPause");
        // Sets the clock to the bonus instead of adding to it.
        GameData::TimeLeft = GameData::VideoBonusTime;
        GameData::bOutOfTime = false;
        if (MenuManager* menus = menuManager.get())
            menus->ClosePopUpMenu(PopUpWatchVideoForTime.get());
    }
    // An empty name matches neither request, so a repeated message grants nothing more.
    menuWatchVideoName.clear();
}

void RoomScene::FinishWatchingVideoError() {
    // Holds play while the message is up; a hint request was made with play running.
    bPause = true;
    world().log().info("ERROR " + menuWatchVideoName);
    MenuManager* menus = menuManager.get();
    if (menuWatchVideoName == kHintRequest) {
        if (menus) menus->ShowPopUpMessage("", kNoVideo);
        // Cleared at once, so closing the message leads back to play.
        menuWatchVideoName.clear();
        startRoutine("CloseHintError");
    }
    // The name is kept here, because btnClosePopUpVideoNotAvailable needs it to go on to the
    // failed level.
    if (menuWatchVideoName == kTimeRequest) {
        if (menus) menus->ClosePopUpMenu(PopUpWatchVideoForTime.get());
        startRoutine("DelayErrorMessage");
    }
}

tn::Routine RoomScene::CloseHintError() {
    co_await tn::seconds(2.5f);
    startRoutine("DelayPause");
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpVideoNotAvailable.get());
}

// Unlike CloseHintError, this starts no automatic close; the message waits for the player's
// button.
tn::Routine RoomScene::DelayErrorMessage() {
    co_await tn::seconds(0.5f);
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMessage("", kNoVideo);
}

void RoomScene::btnClosePopUpVideoNotAvailable() {
    // Stops the pending automatic close, which would otherwise close the message and end the pause
    // a second time.
    stopRoutine("CloseHintError");
    playClick();
    startRoutine("DelayPause");
    if (MenuManager* menus = menuManager.get()) menus->ClosePopUpMenu(PopUpVideoNotAvailable.get());
    if (menuWatchVideoName == kTimeRequest) {
        startRoutine("TimeNoThanks");
        menuWatchVideoName.clear();
    }
}
