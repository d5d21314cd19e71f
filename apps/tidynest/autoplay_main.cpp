/*
 * Lets a bot play the rooms on a headless backend, and measures or draws them along the way. The
 * extra work hangs on one callback, play.picture, which gets a room and the name of a moment:
 * --screenshots sets it, then --touch-targets and --screen-fit each wrap what is there, so one
 * call does all that was asked for. The callbacks write into locals of this function by reference,
 * and the reports and the exit code are made from those once the bot is done.
 */
#include "apps/tidynest/autoplay_main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "apps/tidynest/app_setup.h"
#include "apps/tidynest/headless_main.h"
#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"
#include "tools/autoplay/autoplay.h"
#include "tools/autoplay/screen_fit.h"
#include "tools/autoplay/start_picks.h"
#include "tools/autoplay/touch_targets.h"

int runAutoplay(const AppOptions& opt) {
    tn::HeadlessOptions h;
    h.assetDir = assetFolder(opt);
    h.packDir = packFolder(opt);
    h.install = nest::installGame;
    h.assetOverlays = opt.overlays;
    h.randomSeed = opt.seedGiven ? opt.seed : 5489u;  // the same rooms every run
    h.echoLog = !opt.quiet;
    applyScreenFlags(opt, h);
    tn::HeadlessBackend backend(h);  // progress in memory: a player's saved game stays as it is
    AppOptions flags = opt;
    flags.room.reset();  // the bot picks its rooms on the map itself
    if (!applyGameFlags(flags, backend.world())) return 2;
    std::vector<std::string> errors;
    tn::autoplay::AutoplayOptions play;
    // Problems are gathered in `errors` and printed together, so one run shows all that were found
    // before it ends with 2.
    play.pace = tn::autoplay::readPace(backend.world().resources(), errors);
    for (const std::string& e : errors)
        std::fprintf(stderr, "tidynest: %s\n", e.c_str());
    if (!errors.empty()) return 2;
    // The room taken out of the copied flags reaches the bot here, as a limit on what it plays.
    play.room = opt.room;
    play.tapToPlace = opt.tapToPlace;
    play.output = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    // Cleared by the callback below: a picture that fails does not stop the bot, but the exit code
    // becomes 1.
    bool picturesWritten = true;
    if (opt.screenshotDir)
        play.picture = [&](int room, const std::string& moment) {
            // Each moment twice: at the screen's size, and at half of it, as small as a phone
            // shows the room, where every thing must still be named at first sight.
            const std::string stem =
                *opt.screenshotDir + "/room" + std::to_string(room) + "-" + moment;
            // With the folder "shots", room 3 and the moment "start", this writes
            // shots/room3-start.png and shots/room3-start-half.png.
            for (const auto& [suffix, scale] :
                 {std::pair{".png", 1.f}, std::pair{"-half.png", 0.5f}}) {
                const std::string path = stem + suffix;
                std::string why;
                if (!scaledScreenshot(backend.renderList(), path, scale, why)) {
                    std::fprintf(stderr, "tidynest: no picture '%s': %s\n", path.c_str(),
                                 why.c_str());
                    picturesWritten = false;
                }
            }
        };
    std::vector<tn::autoplay::TouchTarget> targets;
    if (opt.touchTargetsInches) {
        // A copy of the earlier callback, captured by value: this local is gone by the time the
        // bot plays, and calling play.picture from inside would call the new callback without end.
        const auto pictures = play.picture;
        play.picture = [&, pictures](int room, const std::string& moment) {
            if (moment == "start" && opt.everyStart) {
                for (const auto& pick :
                     tn::autoplay::measureEveryStartPick(backend.world(), room)) {
                    targets.push_back(pick.target);
                    // The same thing is measured at several places, so the anchor goes into its
                    // name to tell the entries apart.
                    if (!pick.anchor.empty()) targets.back().name += " at " + pick.anchor;
                }
            } else if (moment == "start") {
                const auto found = tn::autoplay::measureTouchTargets(backend.world(), room);
                targets.insert(targets.end(), found.begin(), found.end());
            }
            // Empty without --screenshots, and calling an empty std::function throws.
            if (pictures) pictures(room, moment);
        };
    }
    size_t cut = 0;
    if (opt.screenFit) {
        // Wraps whatever the steps above left, so the cut things are listed first, then touch
        // targets are measured, then pictures drawn.
        const auto pictures = play.picture;
        play.picture = [&, pictures](int room, const std::string& moment) {
            if (moment == "start")
                for (const auto& c : tn::autoplay::findCutThings(backend.world(), room)) {
                    std::printf("not whole in view: %s\n", tn::autoplay::describe(c).c_str());
                    ++cut;
                }
            if (pictures) pictures(room, moment);
        };
    }
    const tn::autoplay::AutoplayResult result = tn::autoplay::runAutoplay(backend, play);
    if (opt.screenFit)
        std::printf("screen fit on a %dx%d screen: %zu things not whole in view\n",
                    backend.world().screen().width, backend.world().screen().height, cut);
    if (opt.touchTargetsInches) {
        const tn::World& world = backend.world();
        const float css = world.pixelsPerCssPixel();
        const float w = static_cast<float>(world.screen().width) / css;
        const float h = static_cast<float>(world.screen().height) / css;
        // Millimetres per CSS pixel, from the diagonal. A 1280x720 screen at ratio 2 is 640x360
        // CSS pixels, about 734 across; at 6 inches that is 152.4 mm / 734, about 0.21.
        const float mmPerCss = *opt.touchTargetsInches * 25.4f / std::hypot(w, h);
        char screen[96];
        std::snprintf(screen, sizeof screen, "%g-inch %.0fx%.0f CSS px screen",
                      *opt.touchTargetsInches, w, h);
        // The shorter side decides, with half a pixel of slack to match the rounded printout: 43.5
        // passes as 44, 43.4 is listed as 43.
        for (const auto& t : targets)
            if (std::min(t.width, t.height) + 0.5f < 44.f)
                std::printf("touch target under 44x44 CSS px: room %d's %s, %.0fx%.0f\n", t.room,
                            t.name.c_str(), t.width, t.height);
        std::printf("%s\n", tn::autoplay::touchTargetSummary(targets, mmPerCss, screen).c_str());
    }
    backend.host().quit();
    if (!result.trouble.empty()) std::printf("autoplay: %s\n", result.trouble.c_str());
    int finished = 0;
    for (const auto& room : result.rooms)
        finished += room.finished();
    std::printf("autoplay: %d of %zu rooms finished, %d tasks done\n", finished,
                result.rooms.size(), result.tasksDone());
    // Trouble printed above does not set the exit code by itself; unfinished rooms and failed
    // pictures do.
    return result.allFinished() && picturesWritten ? 0 : 1;
}
