// The game's executable: the desktop window once it exists, the headless backend today.

#include <cstdio>
#include <ctime>

#include "apps/tidynest/options.h"
#include "backends/headless/default_preference_path.h"
#include "backends/headless/headless_backend.h"
#include "game/content/table_dump.h"
#include "game/game_setup.h"

namespace {

int runHeadless(const AppOptions& opt) {
    tn::HeadlessOptions h;
    h.assetDir = opt.assetDir.empty() ? TIDYNEST_ASSET_DIR : opt.assetDir;
    const std::string prefs = opt.prefsPath ? *opt.prefsPath : tn::defaultPreferencePath();
    if (prefs.empty())
        std::fputs("tidynest: no user data folder (HOME is not set); progress is not saved.\n",
                   stderr);
    else
        h.preferencePath = prefs;
    h.randomSeed = opt.seedGiven ? opt.seed : static_cast<unsigned>(std::time(nullptr));
    h.echoLog = !opt.quiet;
    tn::HeadlessBackend backend(h);
    tn::World& world = backend.world();
    installGame(world);

    std::string error;
    if (!world.loadSceneNow(opt.scene, &error)) {
        std::fprintf(stderr, "tidynest: the scene '%s' could not be loaded: %s\n",
                     opt.scene.c_str(), error.c_str());
        return 1;
    }
    backend.stepSeconds(opt.seconds);
    world.applicationQuitting();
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
