#pragma once
// The operating system's wall clock in the local time zone.

#include "engine/platform/local_clock.h"

namespace tn {

class SystemLocalClock : public LocalClock {
public:
    DateTime now() const override;
};

}  // namespace tn
