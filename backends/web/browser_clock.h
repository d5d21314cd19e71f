#pragma once
// The player's local date and time as the browser's clock and time zone tell it.

#include "engine/platform/local_clock.h"

namespace tn {

class BrowserClock : public LocalClock {
public:
    DateTime now() const override;
};

}  // namespace tn
