#pragma once
// Command-line flags of the game.

#include <optional>
#include <string>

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
    float seconds = 10.f;
    unsigned seed = 0;
    bool seedGiven = false;
    bool quiet = false;
};

// Fills `out`; false with a message in `error` on a bad flag.
bool parseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* usageText();
