// Frame cost and set-up cost of the compact test room, on the headless backend.

#include <benchmark/benchmark.h>

#include <string>

#include "backends/headless/headless_backend.h"
#include "room/test_room_table.h"

namespace {

tn::HeadlessOptions roomOptions() {
    tn::HeadlessOptions o;
    o.assetDir = TIDYNEST_ASSET_DIR;
    o.assetOverlays = {std::string(TIDYNEST_TEST_DATA) + "/room"};
    return o;
}

// The room controller builds the test room from its own table, in room 1's place.
bool install(benchmark::State& state) {
    const std::string error = tn::test::useTestRoomTable(std::string(TIDYNEST_TEST_DATA) + "/room");
    if (!error.empty()) state.SkipWithError(error.c_str());
    return error.empty();
}

void BM_TestRoomFrame(benchmark::State& state) {
    tn::HeadlessBackend backend(roomOptions());
    if (!install(state)) return;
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
    if (!install(state)) return;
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
