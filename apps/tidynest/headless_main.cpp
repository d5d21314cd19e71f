/*
 * Runs the game without a window, either through a script or replay or for a set number of frames
 * or seconds, and draws frames to PNG files where the rasteriser is built in. runHeadless fills
 * the options, builds the backend, checks its start, applies the game flags and loads the scene,
 * in that order, since each step relies on the one before. Its return value is the exit code.
 */
#include "apps/tidynest/headless_main.h"

#include <cstdio>

#include "apps/tidynest/app_setup.h"
#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"
#ifdef TIDYNEST_HAS_RASTER
#include "backends/raster/rasterizer.h"
#endif

// Has the form the script runner wants for its screenshot callback, so runHeadless can hand it
// over as it is.
bool screenshot(const tn::RenderList& frame, const std::string& path, std::string& error) {
    return scaledScreenshot(frame, path, 1.f, error);
}

bool scaledScreenshot(const tn::RenderList& frame, const std::string& path, float scale,
                      std::string& error) {
#ifdef TIDYNEST_HAS_RASTER
    return tn::writeScaledScreenshot(frame, path, scale, error);
#else
    (void)frame;
    (void)path;
    (void)scale;
    // Without the rasteriser a screenshot is an ordinary failure with a message, so callers need
    // no build switch of their own.
    error = "this build cannot take screenshots";
    return false;
#endif
}

namespace {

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

}  // namespace

int runHeadless(const AppOptions& opt) {
    tn::HeadlessOptions h;
    h.assetDir = assetFolder(opt);
    h.packDir = packFolder(opt);
    h.install = nest::installGame;
    h.assetOverlays = opt.overlays;
    // Only a file asked for: a headless run is a test or a tool, and must neither depend on
    // nor change the player's own saved game.
    h.preferencePath = opt.prefsPath;
    h.randomSeed = chooseSeed(opt);
    h.echoLog = !opt.quiet;
    h.progressNotKept = progressNotice(opt);
    applyScreenFlags(opt, h);
    tn::HeadlessBackend backend(h);
    tn::World& world = backend.world();
    if (!startedCleanly(world)) return 1;
    if (!applyGameFlags(opt, world)) return 2;
    const std::string* script = scriptFile(opt);
    std::string error;
    // A script without --scene starts with no scene loaded here. In the other cases the load runs
    // as part of this condition, so the order of its terms matters.
    if ((!script || opt.sceneGiven) && !world.loadSceneNow(opt.scene, &error)) {
        std::fprintf(stderr, "tidynest: the scene '%s' could not be loaded: %s\n",
                     opt.scene.c_str(), error.c_str());
        return 1;
    }
    if (script) {
        // A failed script keeps its own code, 1 or 2, and takes no last screenshot; after a passed
        // one the screenshot can still turn 0 into 1.
        int result = runScriptFile(backend, *script, screenshot);
        if (result == 0 && opt.screenshotPath)
            result = takeScreenshot(backend, *opt.screenshotPath);
        backend.host().quit();
        return result;
    }
    // --frames wins over --seconds, which has a default and so is there in any case.
    if (opt.frames)
        backend.stepFrames(*opt.frames);
    else
        backend.stepSeconds(opt.seconds);
    // Taken before quit, while the last frame's render list is still the current one.
    const int shot = opt.screenshotPath ? takeScreenshot(backend, *opt.screenshotPath) : 0;
    backend.host().quit();
    if (shot != 0) return shot;
    std::printf("tidynest: ran %llu frames (%.2f s of game time) in scene '%s'\n",
                static_cast<unsigned long long>(world.clock().frameCount), world.clock().time,
                world.sceneName().c_str());
    return 0;
}
