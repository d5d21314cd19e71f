/*
 * Splits the waiting events into due and later ones, keeping posting order in both, and runs the
 * due ones.
 */
#include "game/ads/simulated/ad_event_queue.h"

#include "engine/core/frame_clock.h"

namespace nest {

void AdEventQueue::post(std::function<void()> event, double delaySeconds) {
    events_.push_back({clock_.frameCount, now_ + delaySeconds, std::move(event)});
}

void AdEventQueue::deliver(double now) {
    now_ = now;
    std::vector<Event> due;
    std::vector<Event> later;
    // Posted at 10 s with a 3 s delay, an event falls due at 13; the 1e-9 absorbs rounding.
    for (Event& e : events_)
        (e.postedFrame < clock_.frameCount && e.dueAt <= now + 1e-9 ? due : later)
            .push_back(std::move(e));
    events_ = std::move(later);
    for (Event& e : due)
        e.call();
}

}  // namespace nest
