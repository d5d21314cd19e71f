#pragma once
// The device's local date and time, as the player's calendar sees it.

#include "engine/platform/date_time.h"

namespace tn {

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime now() const = 0;
};

}  // namespace tn
