#pragma once
// The daily reward calendar, on the pop-up "DailyReward" of the home screen. Each time the
// scene is loaded it compares today's date with the date of the last visit, stored as text in
// "VremeQuit" whenever the game goes to the background or quits and when a reward has been
// counted. A visit on the next calendar day advances the reward day by one (day 6 is followed
// by day 1), a missed day starts over at day 1, a second visit on the same day shows nothing;
// the very first run only starts the calendar. When a day is due the pop-up arrives with that
// day's tile marked and pulsing; collecting counts the coins up on the pop-up, stores the visit
// and sends the pop-up away. Day 6 has no coins: collecting only marks it, and the pop-up leaves
// through HideAfterSixtDay (its close button).
//
// A stored visit that cannot be read as a date in the device's culture (the culture changed,
// the value was damaged) counts as a missed day: the calendar starts over at day 1, and the
// log says so. A stored reward day outside 0 to 6 reads as 0, with a warning.
//
// Objects below this one: "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text" (the coin
// counter) and the tiles "Day1" … "Day6", each with an animation state "DailyRewardDay" and a
// child "Image". This object's animator has the states "DailyRewardArrival" and
// "DailyRewardDeparting". Buttons send "Collect" and "HideAfterSixtDay".

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/platform/date_time.h"

namespace tn {
class Text;
}

class DailyRewards : public tn::Component {
public:
    // Coins by reward day; index 0 belongs to no day and day 6 is never counted.
    static const std::array<int32_t, 7> DailyRewardAmount;
    // The reward day reached, 0 to 6 (mirrors the stored "LevelReward").
    static int32_t LevelReward;

    // The reward of this showing has been collected.
    bool rewardCompleted = false;
    // The coin counter.
    tn::ComponentRef<tn::Text> moneyText;
    // The last visit written to "VremeQuit".
    std::string timeQuitString;
    // Today, as decimal text.
    std::string enterDay, enterMonth, enterYear;
    // The stored "VremeQuit" text and its date.
    std::string lastPlayDate;
    std::optional<tn::DateTime> quitTime;
    std::string quitDay, quitMonth, quitYear;

    static void describe(tn::ClassBuilder<DailyRewards>& c);
    // Puts every static field of the class back to its launch value: the one place of these
    // values, called through nest::resetLaunchValues (game/launch_values.h).
    static void ResetLaunchValues();

    // The daily check.
    void onCreated() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

    // The collect button.
    void Collect();
    void TakeReward();
    void TakeSixthReward();
    void HideAfterSixtDay();
    // Marks one day's tile.
    void SetActiveDay(int32_t dayNumber);
    // Counts `kolicina` coins up on the counter, stores the visit and sends the pop-up away.
    tn::Routine moneyCounter(int32_t kolicina);

private:
    void storeVisit();
    tn::SceneObject* dayTile(int32_t dayNumber) const;
    void playState(tn::SceneObject* target, const char* state);
};
