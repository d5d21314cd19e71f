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

namespace {

constexpr float kTick = 1.f;
constexpr int kBlinkFrom = 10;   // the last seconds blink and tick
constexpr int kLateCheckAt = 3;  // seconds left when a video's availability is asked

bool inLastSeconds(int timeLeft) {
    return timeLeft >= 1 && timeLeft <= kBlinkFrom;
}

}  // namespace

void GameTimer::describe(tn::ClassBuilder<GameTimer>& c) {
    c.field("txtTimeLeft", &GameTimer::txtTimeLeft);
    c.message("TimerTick", &GameTimer::TimerTick).message("StopTimer", &GameTimer::StopTimer);
}

std::string GameTimer::FormatTime(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void GameTimer::onFirstFrame() {
    callRepeating("TimerTick", 0.f, kTick);
    if (tn::Text* text = txtTimeLeft.get()) animTimeLeft = text->object().get<tn::Animator>();
}

void GameTimer::showTime() {
    if (tn::Text* text = txtTimeLeft.get()) text->text = FormatTime(GameData::TimeLeft);
}

void GameTimer::setBlink(bool on) {
    if (tn::Animator* blink = animTimeLeft.get()) blink->setBool("bTimerBlink", on);
}

void GameTimer::TimerTick() {
    if (!RoomSceneFlags::bPause) {
        if (!TutorialFlags::bTutorial) --GameData::TimeLeft;
        if (GameData::TimeLeft <= 0) {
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
    cancelCall("TimerTick");
    showTime();
    setBlink(false);
    if (SoundManager* sound = SoundManager::Instance()) sound->Stop_TimeCountdown();
}
