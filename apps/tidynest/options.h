#pragma once
// Command-line flags of the game.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool dumpTables = false;
    std::optional<std::string> prefsPath;
    std::string assetDir;
    std::string scene = "Intro";
    bool sceneGiven = false;
    // A scenario script to run instead of a timed run (see tools/scenario/README.md).
    std::optional<std::string> scriptPath;
    // A recorded session (a script) to play in the window, or headless with --headless.
    std::optional<std::string> replayPath;
    // Window: record the player's input to this script.
    std::optional<std::string> recordPath;
    // Searched for content before the asset folder, in order.
    std::vector<std::string> overlays;
    // The game's screen in pixels: headless the whole run (1280x720 unless given); the window
    // opens at this size and then follows whatever shape it is given.
    std::optional<std::pair<int, int>> screen;
    // Screen pixels per CSS pixel (a phone's pixel ratio): how large a fingertip is on the
    // screen, for the touch tolerance. 1 unless given.
    std::optional<float> pixelRatio;
    // Headless: the screen pixels a notch or rounded corners cover at each edge (none unless
    // given), in the order left, right, top, bottom.
    std::optional<std::array<float, 4>> safeArea;
    bool fullscreen = false;
    bool softwareRenderer = false;
    float seconds = 10.f;
    // Headless: run this many frames instead of --seconds.
    std::optional<int> frames;
    // Headless: draw the last frame to this PNG file before exiting.
    std::optional<std::string> screenshotPath;
    unsigned seed = 0;
    bool seedGiven = false;
    bool quiet = false;
    // How the simulated ad networks fill: "fill", "fail", "slow" or "random"; none keeps
    // what settings/ads.json says.
    std::optional<std::string> adsFill;
    // The room the scene "Room" builds (as the map's room buttons choose it), 1 to 8; the one
    // room --check-content and --autoplay look at.
    std::optional<int> room;
    // Check the content against the room tables and exit (tools/content_check).
    bool checkContent = false;
    // Play the rooms by pointer input to the end and exit (tools/autoplay).
    bool autoplay = false;
    // --autoplay: by taps alone, with the tap-to-place option on.
    bool tapToPlace = false;
    // Send random events over every screen with this seed and check the game (tools/chaos).
    std::optional<unsigned> chaosSeed;
    // --chaos: how many events.
    long long chaosEvents = 1000;
    // --autoplay: write each room's picture at the start and once tidied into this folder.
    std::optional<std::string> screenshotDir;
    // --autoplay: measure every room's touch targets at its start on a screen of this diagonal
    // (inches) and print how many reach 44x44 CSS px.
    std::optional<float> touchTargetsInches;
    // --touch-targets: measure each thing at every start anchor its room may draw for it.
    bool everyStart = false;
    bool screenFit = false;  // --screen-fit
};

// "1280x720" to a width and a height; nothing when it is no such size (16 to 8192 a side).
std::optional<std::pair<int, int>> parseScreenSize(std::string_view text);
// "left=132,right=132,bottom=63" (any of left, right, top, bottom; pixels, 0 to 4096) to the
// four insets in that order; nothing when it is not such a list.
std::optional<std::array<float, 4>> parseSafeArea(std::string_view text);
// Fills `out`; false with a message in `error` on a bad flag.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* usageText();
