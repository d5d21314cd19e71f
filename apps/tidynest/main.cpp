// The game's executable: the desktop window once it exists, the headless backend today.

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include "apps/tidynest/options.h"
#include "backends/desktop/default_preference_path.h"
#include "backends/headless/headless_backend.h"
#include "game/ads/ads_setup.h"
#include "game/content/table_dump.h"
#include "game/room/room_scene.h"
#include "tools/scenario/scenario_runner.h"
#ifdef TIDYNEST_HAS_RASTER
#include "backends/raster/rasterizer.h"
#endif

namespace {

// Draws a frame to a PNG file, where this build has the rasteriser.
bool screenshot(const tn::RenderList& frame, const std::string& path, std::string& error) {
#ifdef TIDYNEST_HAS_RASTER
    return tn::writeScreenshot(frame, path, error);
#else
    (void)frame;
    (void)path;
    error = "this build cannot take screenshots";
    return false;
#endif
}

// The --screenshot of the last frame: 0 when written, 1 with a message otherwise.
int takeScreenshot(tn::HeadlessBackend& backend, const std::string& path) {
    std::string error;
    if (!screenshot(backend.renderList(), path, error)) {
        std::fprintf(stderr, "tidynest: no screenshot: %s\n", error.c_str());
        return 1;
    }
    std::printf("tidynest: screenshot written to '%s'\n", path.c_str());
    return 0;
}

// Runs the script on a game that is already set up: 0 when every command passed, 1 at the first
// failed one, 2 when the script cannot be read or has a bad line.
int runScript(tn::HeadlessBackend& backend, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tidynest: cannot read the script '%s'\n", path.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<tn::scenario::Command> commands;
    tn::scenario::Failure failure;
    if (!tn::scenario::parseScript(text.str(), commands, failure)) {
        std::fprintf(stderr, "tidynest: %s:%d: %s\n", path.c_str(), failure.line,
                     failure.message.c_str());
        return 2;
    }
    tn::scenario::Runner runner(backend, [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    runner.setScreenshot(screenshot);
    if (!runner.run(commands, failure)) {
        std::fprintf(stderr, "tidynest: %s:%d: %s\n", path.c_str(), failure.line,
                     failure.message.c_str());
        return 1;
    }
    std::printf("tidynest: script '%s' passed (%zu commands, %llu frames)\n", path.c_str(),
                commands.size(),
                static_cast<unsigned long long>(backend.world().clock().frameCount));
    return 0;
}

int runHeadless(const AppOptions& opt) {
    tn::HeadlessOptions h;
    h.assetDir = opt.assetDir.empty() ? TIDYNEST_ASSET_DIR : opt.assetDir;
    const std::string prefs = opt.prefsPath ? *opt.prefsPath : tn::defaultPreferencePath();
    if (prefs.empty())
        std::fputs("tidynest: no user data folder (HOME is not set); progress is not saved.\n",
                   stderr);
    else
        h.preferencePath = prefs;
    // Scripts replay the same way every time unless told otherwise.
    h.randomSeed = opt.seedGiven    ? opt.seed
                   : opt.scriptPath ? 5489u
                                    : static_cast<unsigned>(std::time(nullptr));
    h.echoLog = !opt.quiet;
    tn::HeadlessBackend backend(h);
    tn::World& world = backend.world();

    std::string error;
    if (opt.adsFill && !setSimulatedAdFill(world, *opt.adsFill, error)) {
        std::fprintf(stderr, "tidynest: %s\n", error.c_str());
        return 2;
    }
    if (opt.room) RoomScene::selectedRoom = *opt.room;
    const bool loadFirstScene = !opt.scriptPath || opt.sceneGiven;
    if (loadFirstScene && !world.loadSceneNow(opt.scene, &error)) {
        std::fprintf(stderr, "tidynest: the scene '%s' could not be loaded: %s\n",
                     opt.scene.c_str(), error.c_str());
        return 1;
    }
    if (opt.scriptPath) {
        int result = runScript(backend, *opt.scriptPath);
        if (result == 0 && opt.screenshotPath)
            result = takeScreenshot(backend, *opt.screenshotPath);
        backend.host().quit();
        return result;
    }
    if (opt.frames)
        backend.stepFrames(*opt.frames);
    else
        backend.stepSeconds(opt.seconds);
    const int shot = opt.screenshotPath ? takeScreenshot(backend, *opt.screenshotPath) : 0;
    backend.host().quit();
    if (shot != 0) return shot;
    std::printf("tidynest: ran %llu frames (%.2f s of game time) in scene '%s'\n",
                static_cast<unsigned long long>(world.clock().frameCount), world.clock().time,
                world.sceneName().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::fprintf(stderr, "tidynest: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (opt.dumpTables) {
        std::fputs(DumpTablesJson().c_str(), stdout);
        return 0;
    }
    if (!opt.headless)
        std::fputs("tidynest: the desktop window is not built yet; running headless.\n", stdout);
    return runHeadless(opt);
}
