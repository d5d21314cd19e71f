/*
 * Turns the six numbers the page writes for local time into a DateTime.
 */
#include "backends/web/browser_clock.h"

#include "backends/web/browser_imports.h"

namespace tn {

DateTime BrowserClock::now() const {
    int t[6] = {1, 1, 1, 0, 0, 0};
    tn_local_time(t);
    return {t[0], t[1], t[2], t[3], t[4], t[5]};
}

}  // namespace tn
