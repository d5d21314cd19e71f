#pragma once
// The simulated networks' callbacks, waiting for their moment. An event posted in a frame (or
// between frames) is delivered at the start of a later frame, once its delay has passed in
// real (unscaled) time, in the order posted; so an event posted while others are delivered
// waits for the next frame too. Delivery takes the due events out first, so an event may
// destroy whatever posted it.

#include <cstdint>
#include <functional>
#include <vector>

namespace tn {
struct FrameClock;
}

namespace nest {

class AdEventQueue {
public:
    // `clock` tells which frame a post belongs to; it must outlive the queue.
    explicit AdEventQueue(const tn::FrameClock& clock) : clock_(clock) {}

    void post(std::function<void()> event, double delaySeconds = 0.0);
    // Delivers what is due, `now` seconds of unscaled time into the run. Called once at the
    // start of each frame.
    void deliver(double now);
    size_t pending() const { return events_.size(); }

private:
    struct Event {
        uint64_t postedFrame;
        double dueAt;
        std::function<void()> call;
    };
    const tn::FrameClock& clock_;
    std::vector<Event> events_;
    double now_ = 0.0;
};

}  // namespace nest
