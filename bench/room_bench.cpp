// Frame cost and set-up cost of the compact test room, on the headless backend.

#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/headless_backend.h"
#include "tools/scenario/test_room_controller.h"

namespace {

tn::HeadlessOptions roomOptions() {
    tn::HeadlessOptions o;
    o.assetDir = TIDYNEST_ASSET_DIR;
    o.assetOverlays = {std::string(TIDYNEST_TEST_DATA) + "/room"};
    return o;
}

void install(tn::World& world) {
    world.types().add<tn::scenario::TestRoomController>("TestRoomController");
}

void BM_TestRoomFrame(benchmark::State& state) {
    tn::HeadlessBackend backend(roomOptions());
    install(backend.world());
    if (!backend.world().loadSceneNow("TestRoom")) {
        state.SkipWithError("the test room did not load");
        return;
    }
    backend.stepFrames(2);
    for (auto _ : state)
        backend.stepFrames(1);
}
BENCHMARK(BM_TestRoomFrame);

void BM_TestRoomLoad(benchmark::State& state) {
    tn::HeadlessBackend backend(roomOptions());
    install(backend.world());
    for (auto _ : state) {
        if (!backend.world().loadSceneNow("TestRoom")) {
            state.SkipWithError("the test room did not load");
            return;
        }
        backend.stepFrames(1);
    }
}
BENCHMARK(BM_TestRoomLoad);

}  // namespace
