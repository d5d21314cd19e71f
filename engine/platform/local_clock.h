#pragma once
// The device's local date and time, as the player's calendar sees it, and the culture the
// device writes dates in.

#include "engine/platform/date_time.h"

namespace tn {

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime now() const = 0;
    // How the device writes and reads a date and time as text.
    virtual const Culture& culture() const { return Culture::enUS(); }
};

}  // namespace tn
