/*
 * Runs the level's clock. TimerTick repeats every second: it lowers GameData::TimeLeft, shows it,
 * sets the blink and sound of the last seconds, and at zero sends "OutOfTime" and sets bOutOfTime.
 * OptionsChanged halts and resumes the ticking for relaxed play, while StopTimer ends it for good
 * through bStopped.
 */
#include "game/room/game_timer.h"

#include <cstdio>

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_data.h"
#include "game/state/play_flags.h"
#include "game/state/player_options.h"

namespace {

constexpr float kTick = 1.f;
constexpr int kBlinkFrom = 10;   // the last seconds blink and tick
constexpr int kLateCheckAt = 3;  // seconds left when a video's availability is asked
constexpr tn::Color kLastSecondsColour{0.85f, 0.2f, 0.1f, 1.f};

// Zero is outside the range, so blink and sound end with the time: 10 down to 1 count, 11 and 0 do
// not.
bool inLastSeconds(int timeLeft) {
    return timeLeft >= 1 && timeLeft <= kBlinkFrom;
}

}  // namespace

void GameTimer::describe(tn::ClassBuilder<GameTimer>& c) {
    c.field("txtTimeLeft", &GameTimer::txtTimeLeft);
    c.message("TimerTick", &GameTimer::TimerTick)
        .message("StopTimer", &GameTimer::StopTimer)
        .message("OptionsChanged", &GameTimer::OptionsChanged);
}

std::string GameTimer::FormatTime(int seconds) {
    char text[16];
    // Seconds are padded and minutes are not: 125 gives "2:05".
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void GameTimer::onFirstFrame() {
    callRepeating("TimerTick", 0.f, kTick);
    if (tn::Text* text = txtTimeLeft.get()) {
        animTimeLeft = text->object().get<tn::Animator>();
        textColour = text->color;
    }
    // Comes after callRepeating because, with relaxed play on, it has to cancel that very call.
    OptionsChanged();
}

void GameTimer::showClock(bool shown) {
    tn::Text* text = txtTimeLeft.get();
    if (!text) return;
    tn::SceneObject* badge = text->object().parent();
    (badge ? *badge : text->object()).setActive(shown);
}

void GameTimer::OptionsChanged() {
    const bool relax = nest::PlayerOptions::On(nest::PlayerOption::RelaxedPlay);
    if (relax == bRelaxed) return;
    if (relax) {
        bRelaxed = true;
        cancelCall("TimerTick");
        showClock(false);
        setBlink(false);
        if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
        return;
    }
    // Back to the clock, unless the level's time is over or was stopped for good.
    if (bStopped || GameData::bOutOfTime) return;
    bRelaxed = false;
    showClock(true);
    showTime();
    // The first tick waits a full second, so switching back does not cost one at once.
    callRepeating("TimerTick", kTick, kTick);
}

void GameTimer::showTime() {
    if (tn::Text* text = txtTimeLeft.get()) text->text = FormatTime(GameData::TimeLeft);
}

void GameTimer::setBlink(bool on) {
    // With reduced motion the last seconds show in a warning colour instead of blinking.
    const bool still = on && nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion);
    if (tn::Animator* blink = animTimeLeft.get()) blink->setBool("bTimerBlink", on && !still);
    // The colour is written only when the tint changes; textColour holds the one to return to.
    if (still == bTinted) return;
    bTinted = still;
    if (tn::Text* text = txtTimeLeft.get()) text->color = still ? kLastSecondsColour : textColour;
}

void GameTimer::TimerTick() {
    if (!RoomSceneFlags::bPause) {
        if (!TutorialFlags::bTutorial) --GameData::TimeLeft;
        if (GameData::TimeLeft <= 0) {
            // If a cleaning holds back the time-out, the next tick lowers 0 to -1, sets it to 0
            // again and repeats the check.
            GameData::TimeLeft = 0;
            // While a tool or an item still animates, its task is counted first.
            if (!CleaningToolFlags::bCleaning && !ItemFlags::bCleaning) {
                world().sendMessage(object(), "OutOfTime");
                GameData::bOutOfTime = true;
            }
        }
    }
    showTime();
    setBlink(inLastSeconds(GameData::TimeLeft));
    // Asked once per timer, at three seconds or less; without an AdsManager the answer is false.
    if (!bTestWatchVideo3Sec && GameData::TimeLeft <= kLateCheckAt) {
        world().log().info("test10s");
        bTestWatchVideo3Sec = true;
        AdsManager* ads = AdsManager::Instance();
        GameData::bWatchVideoReady = ads && ads->isVideoAvaiable();
    }
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    if (inLastSeconds(GameData::TimeLeft))
        sound->Play_TimeCountdown();
    else
        sound->Stop_TimeCountdown();
}

void GameTimer::StopTimer() {
    // Keeps a later OptionsChanged from starting the clock again.
    bStopped = true;
    cancelCall("TimerTick");
    showTime();
    setBlink(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
}
