// The game's executable: the desktop window, or the headless backend with --headless.

#include <cstdio>

#include "apps/tidynest/autoplay_main.h"
#include "apps/tidynest/chaos_main.h"
#include "apps/tidynest/check_main.h"
#include "apps/tidynest/headless_main.h"
#include "apps/tidynest/options.h"
#include "game/content/table_dump.h"
#include "game/launch_values.h"
#ifdef TIDYNEST_HAS_WINDOW
#include "apps/tidynest/window_main.h"
#endif

// The first mode that matches runs alone, in this order: help, table dump, content check,
// autoplay, chaos, then the plain game.
int main(int argc, char** argv) {
    nest::resetLaunchValues();  // before anything reads the game's statics
    AppOptions opt;
    std::string error;
    // Parsing comes before any mode, so a bad flag ends with 2 even when --help is also given.
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "tidynest: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opt.dumpTables) {
        std::fputs(nest::DumpTablesJson().c_str(), stdout);
        return 0;
    }
    if (opt.checkContent) return runContentCheck(opt);
    // Tested before opt.headless, because the bot runs headless either way; the missing flag just
    // earns a notice.
    if (opt.autoplay) {
        if (!opt.headless)
            std::fputs("tidynest: the bot plays headless; running headless.\n", stdout);
        return runAutoplay(opt);
    }
    if (opt.chaosSeed) {
        if (!opt.headless)
            std::fputs("tidynest: the chaos mode plays headless; running headless.\n", stdout);
        return runChaosMode(opt);
    }
    // Also true for --script without --headless, since parseOptions sets it then.
    if (opt.headless) return runHeadless(opt);
#ifdef TIDYNEST_HAS_WINDOW
    return runWindow(opt);
#else
    std::fputs("tidynest: this build has no window; run with --headless\n", stderr);
    return 1;
#endif
}
