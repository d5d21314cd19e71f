#include "apps/tidynest/chaos_main.h"

#include <cstdio>

#include "apps/tidynest/app_setup.h"
#include "backends/headless/headless_backend.h"
#include "game/game_setup.h"
#include "tools/chaos/chaos.h"

int runChaosMode(const AppOptions& opt) {
    const unsigned seed = *opt.chaosSeed;
    tn::HeadlessOptions h;
    h.assetDir = assetFolder(opt);
    h.packDir = packFolder(opt);
    h.install = nest::installGame;
    h.assetOverlays = opt.overlays;
    h.randomSeed = seed;  // the game's own chances repeat with the run
    h.echoLog = !opt.quiet;
    applyScreenFlags(opt, h);
    tn::HeadlessBackend backend(h);  // progress in memory: a player's saved game stays as it is
    if (!applyGameFlags(opt, backend.world())) return 2;
    // Printed first, so that even a crash leaves the seed to replay it with.
    std::printf("chaos: seed %u, %lld events\n", seed, opt.chaosEvents);
    std::fflush(stdout);
    tn::chaos::ChaosOptions chaos;
    chaos.seed = seed;
    chaos.events = opt.chaosEvents;
    if (opt.room) chaos.firstScene = "Room";  // that room at once, for a failure found there
    chaos.output = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const tn::chaos::ChaosResult result = tn::chaos::runChaos(backend, chaos);
    backend.host().quit();
    std::printf(
        "chaos: %lld events in %.0f s of game time; scenes %s; rooms %s; %d rooms "
        "entered, %d won, %d tasks done\n",
        static_cast<long long>(result.events), result.gameSeconds, result.scenesSeen.c_str(),
        result.roomsSeen.c_str(), result.roomsEntered, result.roomsWon, result.tasksDone);
    if (result.passed()) {
        std::printf("chaos: seed %u: nothing found\n", seed);
        return 0;
    }
    std::printf("chaos: seed %u FAILED: %s\n", seed, result.failure.c_str());
    const std::string room = opt.room ? " --room " + std::to_string(*opt.room) : "";
    std::printf("chaos: replay with: tidynest --headless --chaos %u --events %lld%s\n", seed,
                static_cast<long long>(result.failedEvent), room.c_str());
    return 1;
}
