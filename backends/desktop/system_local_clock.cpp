/*
 * Breaks the system time into local calendar fields, or gives the start of 1970 when the
 * conversion fails.
 */
#include "backends/desktop/system_local_clock.h"

#include <time.h>

#include <algorithm>

namespace tn {

DateTime SystemLocalClock::now() const {
    const time_t seconds = ::time(nullptr);
    struct tm local {};
    if (::localtime_r(&seconds, &local) == nullptr) return DateTime{1970, 1, 1, 0, 0, 0};
    // tm counts years from 1900 and months from 0: 126 and 11 become 2026 and 12.
    return DateTime{
        local.tm_year + 1900, local.tm_mon + 1,          local.tm_mday, local.tm_hour,
        local.tm_min,         std::min(local.tm_sec, 59)};  // a leap second reads as :59
}

}  // namespace tn
