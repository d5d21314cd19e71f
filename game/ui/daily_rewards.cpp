/*
 * Runs the daily reward calendar. On creation it compares today's date with the stored last visit,
 * then advances the reward day, restarts it or leaves it alone, and shows the calendar when the
 * day has changed. Collecting starts moneyCounter, which counts the coins up, stores the visit and
 * plays the departure. Pausing and quitting store the visit as well, and that date is what the
 * next creation compares against.
 */
#include "game/ui/daily_rewards.h"

#include <charconv>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/world.h"
#include "engine/platform/local_clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/game_prefs.h"
#include "game/state/player_options.h"

// Indexed by LevelReward, so entry 0 stands for day 0, when no reward day has been reached.
const std::array<int32_t, 7> DailyRewards::DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
int32_t DailyRewards::LevelReward;

void DailyRewards::ResetLaunchValues() {
    LevelReward = 0;
}

namespace {

constexpr const char* kCounter = "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
constexpr int32_t kLastDay = 6;
constexpr float kCountStepSeconds = 0.07f;
constexpr float kBeforeLeavingSeconds = 0.2f;

// NextDay moves to the following reward, Restart goes back to day 1, and SameDay leaves the stored
// day alone and shows nothing.
enum class Visit { NextDay, Restart, SameDay };

int asNumber(std::string_view text) {
    int value = 0;
    // On text that does not start with a number from_chars leaves value untouched, so empty text
    // counts as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

bool hasThirtyOneDays(int month) {
    return month == 1 || month == 3 || month == 5 || month == 7 || month == 8 || month == 10 ||
           month == 12;
}

// Today against the last visit, by day of month, month and year as the calendar compares them.
Visit compareVisit(int day, int month, int year, int quitDay, int quitMonth, int quitYear) {
    // From 31 December to 1 January the run of days goes on.
    if (year - quitYear > 0) return quitDay == 31 && day == 1 ? Visit::NextDay : Visit::Restart;
    if (month == quitMonth) {
        // Within one month, the 14th to the 15th gives 1 and continues, and the 14th to the 16th
        // gives 2 and restarts. A clock set back gives a negative number and counts as the same
        // day.
        const int days = day - quitDay;
        if (days > 1) return Visit::Restart;
        if (days == 1) return Visit::NextDay;
        return Visit::SameDay;
    }
    // Across months only a first of the month can continue the run: 30 April to 1 May does, 30
    // April to 2 May does not.
    if (day != 1) return Visit::Restart;
    if (hasThirtyOneDays(quitMonth)) return quitDay == 31 ? Visit::NextDay : Visit::Restart;
    if (quitMonth == 4 || quitMonth == 6 || quitMonth == 9 || quitMonth == 11)
        return quitDay == 30 ? Visit::NextDay : Visit::Restart;
    // February is the month left over; its 28th and its 29th both count as the last day.
    return quitDay >= 28 ? Visit::NextDay : Visit::Restart;
}

// The object named `name` below `root`, active or not, depth first.
tn::SceneObject* findBelow(const tn::SceneObject& root, std::string_view name) {
    for (size_t i = 0; i < root.childCount(); ++i) {
        tn::SceneObject* c = root.child(i);
        if (c->name() == name) return c;
        if (tn::SceneObject* below = findBelow(*c, name)) return below;
    }
    return nullptr;
}

tn::DateTime localNow(const tn::World& world) {
    const tn::LocalClock* clock = world.platform().localClock;
    return clock ? clock->now() : tn::DateTime{};
}

// storeVisit formats the date with this culture and onCreated parses it with the same one. If the
// device's culture changes in between, the stored text may no longer parse, and the calendar then
// restarts.
const tn::Culture& deviceCulture(const tn::World& world) {
    const tn::LocalClock* clock = world.platform().localClock;
    return clock ? clock->culture() : tn::Culture::enUS();
}

}  // namespace

// The routine name registered here must match the one TakeReward passes to startRoutine.
void DailyRewards::describe(tn::ClassBuilder<DailyRewards>& c) {
    c.message("Collect", &DailyRewards::Collect)
        .message("TakeReward", &DailyRewards::TakeReward)
        .message("TakeSixthReward", &DailyRewards::TakeSixthReward)
        .message("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay)
        .message("SetActiveDay", &DailyRewards::SetActiveDay)
        .routine("moneyCounter", &DailyRewards::moneyCounter);
}

void DailyRewards::onCreated() {
    tn::SceneObject* counter = object().findChild(kCounter);
    moneyText = counter ? counter->get<tn::Text>() : nullptr;
    if (tn::Text* text = moneyText.get())
        text->text = "0";
    else
        world().log().error(object().path() + ": DailyRewards: no coin counter text at '" +
                            kCounter + "'");

    const tn::DateTime today = localNow(world());
    enterDay = std::to_string(today.day);
    enterMonth = std::to_string(today.month);
    enterYear = std::to_string(today.year);

    LevelReward = GamePrefs::Get(PrefKeys::LevelReward);
    // Checked before any use, because TakeReward uses LevelReward as an index into the seven
    // amounts.
    if (LevelReward < 0 || LevelReward > kLastDay) {
        world().log().warning("DailyRewards: the reward day " + std::to_string(LevelReward) +
                              " stored in \"LevelReward\" is not a day from 0 to 6; it counts "
                              "as 0");
        LevelReward = 0;
    }
    // With no earlier visit there is nothing to compare, so day 0 is stored and the calendar stays
    // hidden. It can first appear on a later day, once a pause or quit has stored a date.
    if (!GamePrefs::HasKey(PrefKeys::VremeQuit.name)) {
        LevelReward = 0;
        GamePrefs::Set(PrefKeys::LevelReward, 0);
        GamePrefs::Save();
        return;
    }

    lastPlayDate = GamePrefs::Get(PrefKeys::VremeQuit);
    quitTime = deviceCulture(world()).parse(lastPlayDate);
    // Stays Restart when the stored date cannot be parsed.
    Visit visit = Visit::Restart;
    if (quitTime) {
        quitDay = std::to_string(quitTime->day);
        quitMonth = std::to_string(quitTime->month);
        quitYear = std::to_string(quitTime->year);
        visit = compareVisit(asNumber(enterDay), asNumber(enterMonth), asNumber(enterYear),
                             asNumber(quitDay), asNumber(quitMonth), asNumber(quitYear));
    } else {
        world().log().warning("DailyRewards: the last visit \"" + lastPlayDate +
                              "\" stored in \"VremeQuit\" is not a date in the " +
                              deviceCulture(world()).name() +
                              " form; the calendar starts again at day 1");
    }
    if (visit == Visit::SameDay) return;

    // Day 5 leads to 6, and day 6 wraps round to 1; day 0 also leads to 1.
    if (visit == Visit::NextDay)
        LevelReward = LevelReward <= 5 ? LevelReward + 1 : 1;
    else
        LevelReward = 1;

    playState(&object(), "DailyRewardArrival");
    SetActiveDay(LevelReward);
    // Today's tile pulses; with reduced motion it is only lit.
    if (!nest::PlayerOptions::On(nest::PlayerOption::ReducedMotion))
        playState(dayTile(LevelReward), "DailyRewardDay");
    // The day is stored when it is shown, not when it is collected, so a player who leaves without
    // collecting still moves on the next day.
    GamePrefs::Set(PrefKeys::LevelReward, LevelReward);
    GamePrefs::Save();
}

// Gives null when the tile is missing; SetActiveDay and playState log that instead of following
// the pointer.
tn::SceneObject* DailyRewards::dayTile(int32_t dayNumber) const {
    return findBelow(object(), "Day" + std::to_string(dayNumber));
}

void DailyRewards::playState(tn::SceneObject* target, const char* state) {
    tn::Animator* animator = target ? target->get<tn::Animator>() : nullptr;
    if (!animator || !animator->play(state))
        world().log().error(object().path() + ": DailyRewards: cannot play \"" + state + "\" on " +
                            (target ? "'" + target->path() + "'" : "a missing object"));
}

void DailyRewards::SetActiveDay(int32_t dayNumber) {
    tn::SceneObject* tile = dayTile(dayNumber);
    tn::SceneObject* picture = tile ? tile->findChild("Image") : nullptr;
    if (tn::Image* image = picture ? picture->get<tn::Image>() : nullptr)
        image->color = tn::Color::white();
    else
        world().log().error(object().path() + ": DailyRewards: no image at 'Day" +
                            std::to_string(dayNumber) + "/Image'");
}

void DailyRewards::Collect() {
    if (LevelReward <= 5)
        TakeReward();
    else if (!rewardCompleted)
        rewardCompleted = true;
}

// rewardCompleted lets the counter start once; a second press would otherwise run another
// moneyCounter on the same text.
void DailyRewards::TakeReward() {
    if (rewardCompleted) return;
    if (LevelReward != kLastDay)
        startRoutine("moneyCounter",
                     tn::Value(DailyRewardAmount[static_cast<size_t>(LevelReward)]));
    rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() {
    if (!rewardCompleted) rewardCompleted = true;
}

void DailyRewards::HideAfterSixtDay() {
    playState(&object(), "DailyRewardDeparting");
}

// Counts from the number already in the text up to that number plus kolicina, in ten steps: 200
// rises by 20 every 0.07 seconds, about 0.7 seconds in all. An amount of 0 skips the loop and goes
// straight to storing the visit.
tn::Routine DailyRewards::moneyCounter(int32_t kolicina) {
    tn::Text* text = moneyText.get();
    int32_t current = text ? asNumber(text->text) : 0;
    const int32_t total = current + kolicina;
    const int32_t step = kolicina / 10;
    // Ends only on an exact match, so kolicina must be a multiple of 10. With 105 the step is 10
    // and the count would pass from 100 to 110; below 10 the step is 0 and the count would never
    // move.
    while (current != total) {
        current += step;
        // Fetched again at each step, since the text may be gone by the time the routine resumes.
        if (tn::Text* t = moneyText.get()) t->text = std::to_string(current);
        co_await tn::seconds(kCountStepSeconds);
    }
    // Stored before the last wait, so the visit is on record even if the routine is cut short
    // there.
    storeVisit();
    co_await tn::seconds(kBeforeLeavingSeconds);
    playState(&object(), "DailyRewardDeparting");
}

void DailyRewards::storeVisit() {
    timeQuitString = deviceCulture(world()).format(localNow(world()));
    GamePrefs::Set(PrefKeys::VremeQuit, timeQuitString);
    GamePrefs::Save();
}

// A mobile system may end a paused app without any quit call, so the visit is stored here too.
void DailyRewards::onApplicationPause(bool paused) {
    if (paused) storeVisit();
}

void DailyRewards::onApplicationQuit() {
    storeVisit();
}
