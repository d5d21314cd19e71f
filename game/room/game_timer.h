#pragma once
// The level timer: counts GameData::TimeLeft down once a second while play runs (not during the
// tutorial), shows it as minutes and seconds ("4:45", "0:09"), blinks and ticks the countdown
// sound in the last ten seconds, asks once, three seconds before the end, whether a rewarded
// video could be shown (so the room can offer one for more time), and sends "OutOfTime" to its
// own object when time is up; the report waits while a tool or an item is still animating, so
// that task is counted first. "StopTimer" stops it for good.
//
// It sits on the room controller's object. Data: {"type": "GameTimer", "txtTimeLeft":
// "Canvas/HUD/Timer/TimeLeft"}; the text's object carries an Animator with the boolean
// "bTimerBlink".

#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace tn {
class Animator;
class Text;
}  // namespace tn

class GameTimer : public tn::Component {
public:
    tn::ComponentRef<tn::Text> txtTimeLeft;

    static void describe(tn::ClassBuilder<GameTimer>& c);

    void onFirstFrame() override;

    void TimerTick();
    void StopTimer();

    // "4:45" for 285 seconds, "0:09" for 9.
    static std::string FormatTime(int seconds);
    bool lateCheckDone() const { return bTestWatchVideo3Sec; }

private:
    void showTime();
    void setBlink(bool on);

    tn::ComponentRef<tn::Animator> animTimeLeft;
    bool bTestWatchVideo3Sec = false;
};
