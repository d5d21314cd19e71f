/*
 * Turns the parsed options into an engine configuration and a window, then plays a scene in it or
 * runs a replay script. One seed is chosen up front and shared by the configuration and a
 * recording. The start of the world is checked and the game flags are applied before either mode
 * touches it. Each mode then decides which scene to load and gives back the exit code.
 */
#include "apps/tidynest/window_main.h"

#include <cstdio>
#include <memory>

#include "apps/tidynest/app_setup.h"
#include "backends/desktop/file_preference_storage.h"
#include "backends/desktop/system_local_clock.h"
#include "backends/sdl/sdl_backend.h"
#include "game/game_setup.h"
#include "tools/scenario/input_recorder.h"

namespace {

// Writes what the renderer drew last, read back from the window.
bool windowScreenshot(tn::SdlBackend& window, const std::string& path, std::string& error) {
    const tn::RasterImage image = window.screenshot();
    if (image.empty()) return error = "the window's renderer cannot be read back", false;
    return image.writePng(path, error);
}

// Plays until window.run() returns. A recording seeds the world again and only asks for the scene,
// while plain play loads it at once, so the two branches use different load calls on purpose.
int play(tn::SdlBackend& window, const AppOptions& opt, unsigned seed) {
    tn::World& world = window.world();
    std::unique_ptr<tn::scenario::InputRecorder> recorder;
    std::string error;
    if (opt.recordPath) {
        recorder = tn::scenario::InputRecorder::create(*opt.recordPath, seed, world.screen(),
                                                       world.pixelsPerCssPixel(), opt.scene, error);
        if (!recorder) {
            std::fprintf(stderr, "tidynest: %s\n", error.c_str());
            return 1;
        }
        // The session starts as its script will: seeded, the scene loaded in the first frame.
        world.random().seed(seed);
        if (!world.loadScene(opt.scene, &error)) {
            std::fprintf(stderr, "tidynest: %s\n", error.c_str());
            return 1;
        }
        // The callbacks hold this plain pointer, so the recorder must live through the whole run;
        // it is declared outside the branch for that reason.
        tn::scenario::InputRecorder* r = recorder.get();
        tn::Host& host = window.host();
        // The callbacks are matched by position: pointer, back, pause, before a frame, screen
        // change.
        window.setInputRoute({[r](int id, tn::PointerPhase phase, tn::Vec2 at,
                                  tn::PointerKind kind) { r->pointer(id, phase, at, kind); },
                              [r] { r->back(); },
                              [r, &host](bool paused) { r->pause(host, paused); },
                              [r, &host] { r->beforeFrame(host); },
                              [r](tn::ScreenSize size, float ratio) { r->screen(size, ratio); }});
    } else if (!world.loadSceneNow(opt.scene, &error)) {
        std::fprintf(stderr, "tidynest: the scene '%s' could not be loaded: %s\n",
                     opt.scene.c_str(), error.c_str());
        return 1;
    }
    window.run();
    if (recorder) {
        // Finishing needs the loop to have ended and the host to be alive still; runWindow owns
        // the window, so it is.
        recorder->finish(window.host());
        std::printf("tidynest: the session is recorded in '%s'\n", opt.recordPath->c_str());
    }
    return 0;
}

int replay(tn::SdlBackend& window, const AppOptions& opt) {
    std::string error;
    // opt.scene holds a default name even when no flag set it, so sceneGiven decides whether a
    // scene is loaded ahead of the script.
    if (opt.sceneGiven && !window.world().loadSceneNow(opt.scene, &error)) {
        std::fprintf(stderr, "tidynest: the scene '%s' could not be loaded: %s\n",
                     opt.scene.c_str(), error.c_str());
        return 1;
    }
    tn::SdlBackend* w = &window;
    int result = runScriptFile(window, *opt.replayPath,
                               [w](const tn::RenderList&, const std::string& path, std::string& e) {
                                   return windowScreenshot(*w, path, e);
                               });
    // A closed window overrides the script's own result: 0 and 2 alike become 1.
    if (window.closed()) {
        std::fputs("tidynest: the window was closed before the replay ended\n", stderr);
        result = 1;
    }
    // The picture is taken only after a replay that passed, and before the host is told to quit.
    // Failing to write it turns the 0 into 1.
    if (result == 0 && opt.screenshotPath) {
        if (!windowScreenshot(window, *opt.screenshotPath, error)) {
            std::fprintf(stderr, "tidynest: no screenshot: %s\n", error.c_str());
            result = 1;
        } else {
            std::printf("tidynest: screenshot written to '%s'\n", opt.screenshotPath->c_str());
        }
    }
    window.host().quit();
    return result;
}

}  // namespace

int runWindow(const AppOptions& opt) {
    // The configuration gets only the address of the clock. Declared before the backend, the clock
    // is destroyed after it.
    const tn::SystemLocalClock clock;
    tn::HostConfig config;
    config.assetDir = assetFolder(opt);
    config.packDir = packFolder(opt);
    config.install = nest::installGame;
    config.assetOverlays = opt.overlays;
    const unsigned seed = chooseSeed(opt);
    config.randomSeed = seed;
    if (const std::optional<std::string> prefs = preferenceFile(opt))
        config.preferenceStorage = std::make_unique<tn::FilePreferenceStorage>(*prefs);
    config.localClock = &clock;
    config.logSink = logEcho(opt);
    config.progressNotKept = progressNotice(opt);

    tn::WindowOptions window;
    if (opt.screen) {
        window.width = opt.screen->first;
        window.height = opt.screen->second;
    }
    // A replay plays on the screen it was recorded on (its script says which; 1280x720 unless
    // it does), letterboxed in whatever window it is given.
    window.followWindow = !opt.replayPath;
    window.fullscreen = opt.fullscreen;
    window.softwareRenderer = opt.softwareRenderer;
    window.fixedFrameTime = opt.recordPath.has_value();
    std::string error;
    // The configuration is moved away here and must not be read afterwards, which is why the seed
    // for play() has its own variable.
    const std::unique_ptr<tn::SdlBackend> backend =
        tn::SdlBackend::open(window, std::move(config), error);
    if (!backend) {
        std::fprintf(stderr, "tidynest: %s\n", error.c_str());
        return 1;
    }
    if (!startedCleanly(backend->world())) return 1;
    // Flags that cannot be applied give 2, to tell them from a world that did not start, which
    // gives 1.
    if (!applyGameFlags(opt, backend->world())) return 2;
    return opt.replayPath ? replay(*backend, opt) : play(*backend, opt, seed);
}
