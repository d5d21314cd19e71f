#pragma once
// A local clock that shows what a test sets and moves only when told, in the culture it is
// given (en-US unless told otherwise).

#include <cstdint>

#include "engine/platform/local_clock.h"

namespace tn {

class FixedLocalClock : public LocalClock {
public:
    FixedLocalClock() = default;
    explicit FixedLocalClock(const DateTime& start) : now_(start) {}

    DateTime now() const override { return now_; }
    void set(const DateTime& t) { now_ = t; }
    const Culture& culture() const override { return *culture_; }
    // The culture must outlive the clock.
    void setCulture(const Culture& culture) { culture_ = &culture; }
    // Moves by any number of seconds, forwards or back, through the calendar.
    void advanceSeconds(int64_t seconds);

private:
    DateTime now_{2026, 1, 1, 0, 0, 0};
    const Culture* culture_ = &Culture::enUS();
};

}  // namespace tn
