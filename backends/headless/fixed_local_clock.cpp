/*
 * Moves a settable clock by turning its date into a day number, adding the seconds on one linear
 * count and converting back. Month lengths and leap years are handled wholly by the two
 * conversions, which are inverses with 1970-01-01 as day 0.
 */
#include "backends/headless/fixed_local_clock.h"

namespace tn {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Plain division rounds towards zero; this rounds down, so -1 over 86400 gives -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, DateTime& t) {
    z += 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (m <= 2));
    t.month = m;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
}

}  // namespace

void FixedLocalClock::advanceSeconds(int64_t seconds) {
    const int64_t total = daysFromCivil(now_.year, now_.month, now_.day) * kSecondsPerDay +
                          now_.hour * 3600 + now_.minute * 60 + now_.second + seconds;
    // Rounding down keeps secondOfDay within 0..86399: a total of -1 is day -1 at 23:59:59.
    const int64_t days = floorDiv(total, kSecondsPerDay);
    const int64_t secondOfDay = total - days * kSecondsPerDay;
    civilFromDays(days, now_);
    now_.hour = static_cast<int>(secondOfDay / 3600);
    now_.minute = static_cast<int>(secondOfDay / 60 % 60);
    now_.second = static_cast<int>(secondOfDay % 60);
}

}  // namespace tn
