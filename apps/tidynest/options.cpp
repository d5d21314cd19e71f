/*
 * Turns the command line into an AppOptions and checks numbers and lists for form and range.
 * parseOptions walks the arguments once and stops at the first fault with a message in `error`;
 * rules between flags wait until the walk is over, since flags come in any order. parseScreenSize
 * and parseSafeArea read the two compound values and return nothing on bad text, leaving the
 * message to parseOptions. The usage text and the messages spell the limits out by hand, so a
 * changed limit has to be changed there too.
 */
#include "apps/tidynest/options.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/number_text.h"
#include "game/ads/simulated/simulated_ads_settings.h"
#include "game/content/room_count.h"

namespace {

// Limits of a headless run: a day of game time at sixty frames a second.
constexpr double kMostSeconds = 86400.0;
// 86400 seconds times 60 frames. It also fits an int, which is what --frames is stored as.
constexpr uint64_t kMostFrames = 5184000;
// A screen side in pixels: from a thumbnail to twice a 4K screen.
constexpr uint64_t kSmallestScreenSide = 16;
// Small enough that a side fits an int after the cast in parseScreenSize.
constexpr uint64_t kLargestScreenSide = 8192;

}  // namespace

// The room count as text, for the usage's literal.
#define TN_TEXT_OF(x) #x
// The extra step makes the preprocessor replace the argument by its value first; TN_TEXT_OF used
// directly would give the macro's name as text.
#define TN_NUMBER_TEXT(x) TN_TEXT_OF(x)
// Works as long as TIDYNEST_ROOM_COUNT is a plain number: 8 becomes "8", while an expression would
// show up in the usage as written.
#define TN_ROOM_COUNT_TEXT TN_NUMBER_TEXT(TIDYNEST_ROOM_COUNT)

// Splits at the first 'x': "1280x720" has it at index 4, which leaves "1280" and "720". The 'x'
// must be a small one, and a text without it gives nothing.
std::optional<std::pair<int, int>> parseScreenSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    // The upper limit goes into the number parser; the lower one is tested below.
    const auto width = tn::parseWholeNumber(text.substr(0, x), kLargestScreenSide);
    const auto height = tn::parseWholeNumber(text.substr(x + 1), kLargestScreenSide);
    // The empty results are tested first, so the comparisons do not read a number that is not
    // there.
    if (!width || !height || *width < kSmallestScreenSide || *height < kSmallestScreenSide)
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(*width), static_cast<int>(*height)};
}

// Reads a comma-separated list of side=value in any order. "left=132,bottom=63" gives {132, 0, 0,
// 63}: a side not named stays 0, and a side named twice keeps its last value.
std::optional<std::array<float, 4>> parseSafeArea(std::string_view text) {
    // The position in this list is the index in the result, and applyScreenFlags reads the result
    // in the same order, so change both together.
    constexpr std::string_view kSides[] = {"left", "right", "top", "bottom"};
    std::array<float, 4> insets{};
    bool any = false;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        // Without a comma the count is npos, and substr then takes all that is left.
        const std::string_view part = text.substr(0, comma);
        // Drops the part just taken, so the loop comes to an end. After a trailing comma nothing
        // is left and the list is accepted, while an empty part before another one fails for want
        // of a '='.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos) return std::nullopt;
        const std::string_view side = part.substr(0, eq);
        const auto value = tn::parseDecimal(part.substr(eq + 1));
        // One bad inset refuses the whole list; no half-read result is returned.
        if (!value || *value < 0.0 || *value > 4096.0) return std::nullopt;
        size_t i = 0;
        // Looks the side up by its exact name; running to 4 means it is none of the four.
        while (i < 4 && kSides[i] != side)
            ++i;
        if (i == 4) return std::nullopt;
        insets[i] = static_cast<float>(*value);
        any = true;
    }
    // An empty text skips the loop, and is refused here rather than read as four zero insets.
    if (!any) return std::nullopt;
    return insets;
}

// One string literal, joined at compile time around the room count, so the pointer stays valid for
// the whole run and the caller must not free it.
const char* usageText() {
    return "Usage: tidynest [flags]\n"
           "\n"
           "Tidy Nest, a room-tidying game. Without --headless it opens in a window: the mouse\n"
           "or a touch screen plays, Escape is the back key, F11 switches to full screen.\n"
           "\n"
           "  --headless         run without a window, on the deterministic headless backend\n"
           "  --seconds S        headless: stop after S seconds of game time, 0 to 86400\n"
           "                     (default 10)\n"
           "  --frames N         headless: stop after N frames instead, 1 to 5184000\n"
           "  --screenshot FILE  draw the last frame into the PNG file FILE: headless after\n"
           "                     the run or the script; in the window after --replay\n"
           "  --scene NAME       the first scene to load (default Intro; with --script or\n"
           "                     --replay, none unless given)\n"
           "  --script FILE      headless: run the scenario script FILE and exit non-zero at\n"
           "                     its first failed expectation (tools/scenario/README.md)\n"
           "  --record FILE      window: write the session's input to FILE as a script\n"
           "  --replay FILE      play a recorded session (or any script) again, in the\n"
           "                     window, or headless with --headless\n"
           "  --screen WxH       the screen's size in pixels, 4:3 to 21:9 or any other shape\n"
           "                     (headless 1280x720 unless given; the window opens at it)\n"
           "  --pixel-ratio R    screen pixels per CSS pixel, as a phone's browser has it\n"
           "                     (1 unless given): sets how far a touch reaches\n"
           "  --safe-area LIST   headless: the pixels a notch or rounded corners cover, such\n"
           "                     as left=132,right=132,bottom=63 (none unless given)\n"
           "  --fullscreen       window: start in full screen\n"
           "  --software-renderer  window: draw without the graphics card\n"
           "  --prefs PATH       keep saved settings and progress in PATH instead of the\n"
           "                     user's data folder (headless runs keep them in memory\n"
           "                     unless given)\n"
           "  --assets DIR       load game content from DIR\n"
           "  --room N           the room the scene Room builds, 1 to " TN_ROOM_COUNT_TEXT
           " (default 1)\n"
           "  --overlay DIR      look for content in DIR before the game's own (a test's\n"
           "                     scenes and templates); may be given more than once\n"
           "  --seed N           seed the random numbers, 0 to 4294967295 (rooms are laid out\n"
           "                     the same each time)\n"
           "  --ads MODE         how the simulated ad networks fill: fill (at once), fail\n"
           "                     (never), slow (after a few seconds) or random\n"
           "  --dump-tables      print every room table as JSON and exit\n"
           "  --check-content    build every scene and template, check every room's anchors,\n"
           "                     templates and pictures against its table, and exit non-zero\n"
           "                     on a problem (with --room N: that room only, drawn or not)\n"
           "  --autoplay         headless: play every room to its end by taps and drags, from\n"
           "                     the home screen on (with --room N: that room only)\n"
           "  --tap-to-place     --autoplay: switch tap to place on in the settings and play\n"
           "                     by taps alone, never dragging\n"
           "  --screenshots DIR  --autoplay: draw each room at its start and tidied into\n"
           "                     DIR/room<n>-start.png and DIR/room<n>-tidy.png, each also\n"
           "                     at half size (room<n>-start-half.png, room<n>-tidy-half.png)\n"
           "                     and, after room 8, the final pop-up in DIR/room8-won.png\n"
           "  --touch-targets IN --autoplay: at each room's start, measure how far a finger\n"
           "                     takes every thing, tool and button on a screen IN inches\n"
           "                     across, and print how many reach 44x44 CSS px\n"
           "  --every-start      --touch-targets: measure each thing at every start place\n"
           "                     its room may give it, beside every start of the others\n"
           "  --screen-fit       --autoplay: at each room's start, list every thing, at every\n"
           "                     start place its room may give it, that runs past the\n"
           "                     screen's edge or lies under the HUD, the tool bar or the bin\n"
           "  --chaos SEED       headless: random taps, drags, back presses and pop-up buttons\n"
           "                     over every screen, checking the game after each; a failure\n"
           "                     names the seed and the event, to replay it (with --room N:\n"
           "                     in room N from the start)\n"
           "  --events N         --chaos: how many events (1000 unless given)\n"
           "  --quiet            do not echo the debug log\n"
           "  --help             show this text\n";
}

// Fills `out` as it goes. On false `out` may be half filled, so the caller should use just
// `error`. A flag given twice keeps its last value, except --overlay, which adds up.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error) {
    // Starts at 1, since argv[0] holds the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Takes the argument after the flag and moves `i` on, so the loop does not read the value
        // as a flag of its own. The next argument is taken whatever it looks like: "--scene
        // --quiet" names a scene "--quiet".
        auto value = [&](const char*& v) {
            // A flag at the very end has nothing after it. The message is set here, so the
            // branches below simply return false.
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Fresh for each argument; it is set by value() and stays null for flags that take none.
        const char* v = nullptr;
        if (a == "--headless")
            out.headless = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--dump-tables")
            out.dumpTables = true;
        else if (a == "--quiet")
            out.quiet = true;
        else if (a == "--check-content")
            out.checkContent = true;
        else if (a == "--autoplay")
            out.autoplay = true;
        else if (a == "--tap-to-place")
            out.tapToPlace = true;
        else if (a == "--every-start")
            out.everyStart = true;
        else if (a == "--screen-fit")
            out.screenFit = true;
        else if (a == "--chaos") {
            if (!value(v)) return false;
            // The limit is the largest 32-bit number, so the cast to unsigned below loses nothing.
            const auto seed = tn::parseWholeNumber(v, UINT32_MAX);
            // The comma operator sets the message and then yields false. The branches below report
            // a bad value in the same way.
            if (!seed)
                return error = "--chaos needs a whole number seed from 0 to 4294967295, not '" +
                               std::string(v) + "'",
                       false;
            out.chaosSeed = static_cast<unsigned>(*seed);
        } else if (a == "--events") {
            if (!value(v)) return false;
            const auto n = tn::parseWholeNumber(v, UINT32_MAX);
            // Zero is refused here, because the number parser is given an upper limit alone.
            if (!n || *n < 1)
                return error = "--events needs a whole number of events (1 or more), not '" +
                               std::string(v) + "'",
                       false;
            out.chaosEvents = static_cast<long long>(*n);
        } else if (a == "--screenshots") {
            if (!value(v)) return false;
            out.screenshotDir = v;
        } else if (a == "--touch-targets") {
            if (!value(v)) return false;
            const auto inches = tn::parseDecimal(v);
            // The range is tested on the parsed number, before it is narrowed to float. Keeping it
            // above zero matters, as runAutoplay derives the millimetres per CSS pixel from it.
            if (!inches || *inches < 1.0 || *inches > 100.0)
                return error =
                           "--touch-targets needs a screen diagonal from 1 to 100 inches, "
                           "not '" +
                           std::string(v) + "'",
                       false;
            out.touchTargetsInches = static_cast<float>(*inches);
        } else if (a == "--prefs") {
            if (!value(v)) return false;
            out.prefsPath = v;
        } else if (a == "--assets") {
            if (!value(v)) return false;
            out.assetDir = v;
        } else if (a == "--scene") {
            if (!value(v)) return false;
            out.scene = v;
            // Kept beside the name because the scene has a default: runHeadless loads a scene
            // before a script when one was asked for, and the name alone would not tell.
            out.sceneGiven = true;
        } else if (a == "--script") {
            if (!value(v)) return false;
            out.scriptPath = v;
        } else if (a == "--replay") {
            if (!value(v)) return false;
            out.replayPath = v;
        } else if (a == "--record") {
            if (!value(v)) return false;
            out.recordPath = v;
        } else if (a == "--overlay") {
            if (!value(v)) return false;
            // Appended, so several overlays stay in the order they were given.
            out.overlays.emplace_back(v);
        } else if (a == "--screen") {
            if (!value(v)) return false;
            const auto size = parseScreenSize(v);
            // parseScreenSize does not say what was wrong, so the message shows the accepted form
            // and the text that was given.
            if (!size)
                return error =
                           "--screen needs a size such as 1280x720 (each side 16 to 8192 "
                           "pixels), not '" +
                           std::string(v) + "'",
                       false;
            out.screen = *size;
        } else if (a == "--pixel-ratio") {
            if (!value(v)) return false;
            const auto ratio = tn::parseDecimal(v);
            // The lower limit also keeps the ratio away from zero, since runAutoplay divides the
            // screen's size by the pixel ratio.
            if (!ratio || *ratio < 0.25 || *ratio > 8.0)
                return error = "--pixel-ratio needs a number from 0.25 to 8, not '" +
                               std::string(v) + "'",
                       false;
            out.pixelRatio = static_cast<float>(*ratio);
        } else if (a == "--safe-area") {
            if (!value(v)) return false;
            const auto insets = parseSafeArea(v);
            if (!insets)
                return error =
                           "--safe-area needs insets in pixels such as "
                           "left=132,right=132,bottom=63, not '" +
                           std::string(v) + "'",
                       false;
            out.safeArea = *insets;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--software-renderer") {
            out.softwareRenderer = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            const auto seconds = tn::parseDecimal(v);
            // Zero is allowed here, unlike for --frames: the run then asks for no game time at
            // all.
            if (!seconds || *seconds < 0.0 || *seconds > kMostSeconds)
                return error = "--seconds needs a number of seconds from 0 to 86400, not '" +
                               std::string(v) + "'",
                       false;
            out.seconds = static_cast<float>(*seconds);
        } else if (a == "--frames") {
            if (!value(v)) return false;
            const auto frames = tn::parseWholeNumber(v, kMostFrames);
            // The count is capped at kMostFrames, so the cast to int below cannot overflow.
            if (!frames || *frames < 1)
                return error = "--frames needs a whole number of frames from 1 to 5184000, not '" +
                               std::string(v) + "'",
                       false;
            out.frames = static_cast<int>(*frames);
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.screenshotPath = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            const auto seed = tn::parseWholeNumber(v, UINT32_MAX);
            if (!seed)
                return error = "--seed needs a whole number from 0 to 4294967295, not '" +
                               std::string(v) + "'",
                       false;
            out.seed = static_cast<unsigned>(*seed);
            // Needed because 0 is a valid seed, so no value of `seed` could stand for "not given";
            // chooseSeed and runAutoplay test this flag instead.
            out.seedGiven = true;
        } else if (a == "--room") {
            if (!value(v)) return false;
            // The upper limit is the game's own room count, so this check follows when rooms are
            // added. Rooms count from 1, and 0 is refused below.
            const auto room = tn::parseWholeNumber(v, nest::kRoomCount);
            if (!room || *room < 1)
                return error = "--room needs a room number from 1 to " +
                               std::to_string(nest::kRoomCount) + ", not '" + std::string(v) + "'",
                       false;
            out.room = static_cast<int>(*room);
        } else if (a == "--ads") {
            if (!value(v)) return false;
            nest::AdFill fill;
            // Parsed just to refuse a bad word early. `fill` is then dropped and the text is
            // stored, because applyGameFlags hands it to the simulated networks once there is a
            // world.
            if (!nest::parseAdFill(v, fill))
                return error = "--ads needs fill, fail, slow or random", false;
            out.adsFill = v;
        } else {
            // A misspelt flag stops the program instead of being passed over, and so does a stray
            // word that is no flag's value.
            error = "unknown flag '" + std::string(a) + "' (see --help)";
            return false;
        }
    }
    // Both name the file that scriptFile returns, and it can return one.
    if (out.scriptPath && out.replayPath) return error = "--script and --replay: pick one", false;
    // Reads the flags as the player gave them, with scriptPath tested on its own because
    // `headless` is not yet set for it.
    if (out.recordPath && (out.headless || out.scriptPath || out.replayPath))
        return error =
                   "--record records a player in the window (not with --headless, --script "
                   "or --replay)",
               false;
    // Has to come before the next check: with "--script a --screenshot b" it sets `headless`,
    // which lets the screenshot through.
    if (out.scriptPath) out.headless = true;  // scripts are the headless game's
    // A window run has a last frame to draw when it replays a file, so --replay is accepted
    // without --headless.
    if (out.screenshotPath && !out.headless && !out.replayPath)
        return error = "--screenshot needs --headless, --script or --replay", false;
    return true;
}
