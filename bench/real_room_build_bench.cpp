// Each of the game's eight rooms built cold: a fresh game whose resources hold nothing yet,
// from the load request to the room's first frame (its files read and parsed, its items made
// from its table).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "backends/headless/headless_backend.h"
#include "bench_support.h"
#include "engine/core/world.h"
#include "game/ads/simulated/simulated_ad_networks.h"
#include "game/game_setup.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace {

tn::HeadlessOptions gameOptions() {
    tn::HeadlessOptions o;
    o.assetDir = TIDYNEST_ASSET_DIR;
    o.packDir = TIDYNEST_PACK_DIR;
    o.install = nest::installGame;
    o.randomSeed = 8;
    return o;
}

void BM_RoomBuildCold(benchmark::State& state) {
    const int room = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto backend = std::make_unique<tn::HeadlessBackend>(gameOptions());
        if (auto* ads = backend->world().system<nest::SimulatedAdNetworks>())
            ads->setFill(nest::AdFill::Fail);
        RoomScene::selectedRoom = room;
        GameData::CurrentLevel = room;
        const auto start = std::chrono::steady_clock::now();
        tn::bench::countInstructionsFrom();
        std::string error;
        const bool loaded = backend->world().loadSceneNow("Room", &error);
        backend->stepFrames(1);
        tn::bench::countInstructionsTo();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError(("room " + std::to_string(room) + ": " + error).c_str());
            return;
        }
    }
}
BENCHMARK(BM_RoomBuildCold)->DenseRange(1, 8)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
