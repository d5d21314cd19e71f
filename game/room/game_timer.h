#pragma once
// The level timer: counts GameData::TimeLeft down once a second while play runs (not during the
// tutorial), shows it as minutes and seconds ("4:45", "0:09"), blinks and ticks the countdown
// sound in the last ten seconds, asks once, three seconds before the end, whether a rewarded
// video could be shown (so the room can offer one for more time), and sends "OutOfTime" to its
// own object when time is up; the report waits while a tool or an item is still animating, so
// that task is counted first. "StopTimer" stops it for good.
//
// With the player's relaxed-play option on there is no clock: the repeating tick is cancelled
// (not merely paused), the clock's badge (the text's parent) is hidden, and so nothing times
// out and no time offer comes. The option may change during the level ("OptionsChanged"):
// switched off again, the clock shows and counts on from where it stood, unless the timer was
// stopped for good meanwhile. With reduced motion the last ten seconds turn the display red
// instead of blinking it.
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
    // Sent by the settings pop-up after an option changed: follows the relaxed-play option.
    void OptionsChanged();

    // "4:45" for 285 seconds, "0:09" for 9.
    static std::string FormatTime(int seconds);
    bool lateCheckDone() const { return bTestWatchVideo3Sec; }
    bool relaxed() const { return bRelaxed; }

private:
    void showTime();
    void setBlink(bool on);
    void showClock(bool shown);

    tn::ComponentRef<tn::Animator> animTimeLeft;
    bool bTestWatchVideo3Sec = false;
    bool bRelaxed = false;  // relaxed play: no tick, no clock on screen
    bool bStopped = false;  // StopTimer ran: nothing restarts the tick
    tn::Color textColour;   // the display's own colour
    bool bTinted = false;   // showing the last seconds' colour
};
