/*
 * Turns the parsed flags into what a run needs: seed, paths, log sinks, screen settings, and the
 * playing of a script file. The choosers and applyScreenFlags feed the backend's options, so they
 * come before it is built; startedCleanly and applyGameFlags need the world it has made.
 * runScriptFile then drives that game, and its result serves as the program's exit code.
 */
#include "apps/tidynest/app_setup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "backends/desktop/default_preference_path.h"
#include "backends/headless/headless_backend.h"
#include "game/ads/ads_setup.h"
#include "game/room/room_scene.h"
#include "host/frame_stepper.h"

// A given seed wins even for a script or a replay, so the same script can be tried with other
// chances.
unsigned chooseSeed(const AppOptions& opt) {
    if (opt.seedGiven) return opt.seed;
    if (opt.scriptPath || opt.replayPath) return 5489u;
    return static_cast<unsigned>(std::time(nullptr));
}

std::optional<std::string> preferenceFile(const AppOptions& opt) {
    const std::string prefs = opt.prefsPath ? *opt.prefsPath : tn::defaultPreferencePath();
    if (!prefs.empty()) return prefs;
    std::fputs("tidynest: no user data folder (HOME is not set); progress is not saved.\n", stderr);
    return std::nullopt;
}

std::string assetFolder(const AppOptions& opt) {
    return opt.assetDir.empty() ? TIDYNEST_ASSET_DIR : opt.assetDir;
}

// Tests the same condition as assetFolder, so the built-in packs are not paired with a folder
// given by --assets.
std::string packFolder(const AppOptions& opt) {
    return opt.assetDir.empty() ? TIDYNEST_PACK_DIR : std::string();
}

tn::Log::Sink logEcho(const AppOptions& opt) {
    if (opt.quiet) return {};
    return [](const tn::LogLine& l) {
        const char* level = l.level == tn::LogLevel::Error     ? "error: "
                            : l.level == tn::LogLevel::Warning ? "warning: "
                                                               : "";
        std::fprintf(stderr, "%s%s\n", level, l.text.c_str());
    };
}

std::function<void(const std::string&)> progressNotice(const AppOptions& opt) {
    if (!opt.quiet) return {};
    return [](const std::string& why) {
        std::fprintf(stderr, "tidynest: your progress is not being kept: %s\n", why.c_str());
    };
}

// Judges by the error lines the log holds at this moment, so call it right after the backend is
// built, before a scene load can add errors of its own.
bool startedCleanly(tn::World& world) {
    std::string errors;
    // Each error adds at least a line break, so an error with an empty text still counts as one
    // below.
    for (const tn::LogLine& line : world.log().lines())
        if (line.level == tn::LogLevel::Error) errors += "\n  " + line.text;
    if (errors.empty()) return true;
    std::fprintf(stderr, "tidynest: the game could not start:%s\n", errors.c_str());
    return false;
}

bool applyGameFlags(const AppOptions& opt, tn::World& world) {
    std::string error;
    if (opt.adsFill && !nest::setSimulatedAdFill(world, *opt.adsFill, error)) {
        std::fprintf(stderr, "tidynest: %s\n", error.c_str());
        return false;
    }
    // A static of the scene class: it has to be set before the scene Room is built. Without --room
    // it keeps its value.
    if (opt.room) RoomScene::selectedRoom = *opt.room;
    return true;
}

void applyScreenFlags(const AppOptions& opt, tn::HeadlessOptions& headless) {
    if (opt.screen) headless.screen = {opt.screen->first, opt.screen->second};
    if (opt.pixelRatio) headless.pixelsPerCssPixel = *opt.pixelRatio;
    if (opt.safeArea) {
        // The order is left, right, top, bottom, as parseSafeArea fills the array.
        const std::array<float, 4>& a = *opt.safeArea;
        headless.safeArea = {a[0], a[1], a[2], a[3]};
    }
}

// The pointer leads into `opt`, so `opt` must outlive it. Null means a run without a script.
const std::string* scriptFile(const AppOptions& opt) {
    if (opt.scriptPath) return &*opt.scriptPath;
    if (opt.replayPath) return &*opt.replayPath;
    return nullptr;
}

int runScriptFile(tn::FrameStepper& game, const std::string& path,
                  tn::scenario::Runner::Screenshot screenshot) {
    // Checked before opening, because some systems let a stream open a folder, which would then
    // look like an empty script.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        std::fprintf(stderr, "tidynest: cannot read the script '%s': %s\n", path.c_str(),
                     std::strerror(errno));
        return 2;
    }
    if (!S_ISREG(st.st_mode)) {
        std::fprintf(stderr, "tidynest: the script '%s' is %s, not a file\n", path.c_str(),
                     S_ISDIR(st.st_mode) ? "a folder" : "something else");
        return 2;
    }
    std::ifstream in(path, std::ios::binary);
    // A file can pass the checks above and still refuse to open, for instance without read
    // permission.
    if (!in) {
        std::fprintf(stderr, "tidynest: cannot read the script '%s'\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<tn::scenario::Command> commands;
    tn::scenario::Failure failure;
    // The whole script is parsed before its first command runs, so a bad line ends with 2 and no
    // frame played.
    if (!tn::scenario::parseScript(text.str(), commands, failure)) {
        std::fprintf(stderr, "tidynest: %s:%d: %s\n", path.c_str(), failure.line,
                     failure.message.c_str());
        return 2;
    }
    // Flushed line by line, so the output so far survives a crash in a later command.
    tn::scenario::Runner runner(game, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    runner.setScreenshot(std::move(screenshot));
    if (!runner.run(commands, failure)) {
        std::fprintf(stderr, "tidynest: %s:%d: %s\n", path.c_str(), failure.line,
                     failure.message.c_str());
        return 1;
    }
    std::printf("tidynest: script '%s' passed (%zu commands, %llu frames)\n", path.c_str(),
                commands.size(), static_cast<unsigned long long>(game.world().clock().frameCount));
    return 0;
}
