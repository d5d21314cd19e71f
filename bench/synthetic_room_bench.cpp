// Rooms of 100, 1,000 and 10,000 of the game's real item templates: a frame, the build, the
// teardown and a pointer hit. Each must grow with the number of items, not faster.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench_rooms.h"
#include "engine/core/scene_object.h"
#include "engine/input/input_system.h"

namespace tn::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<HeadlessBackend> gameWithRoom(benchmark::State& state, int items) {
    auto backend = std::make_unique<HeadlessBackend>(roomOptions());
    if (!backend->world().loadSceneNow(syntheticRoom(items))) {
        state.SkipWithError("the synthetic room did not load");
        return nullptr;
    }
    backend->stepFrames(2);
    return backend;
}

int items(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void BM_SyntheticFrame(benchmark::State& state) {
    const auto backend = gameWithRoom(state, items(state));
    if (!backend) return;
    for (auto _ : state)
        backend->stepFrames(1);
}
BENCHMARK(BM_SyntheticFrame)->RangeMultiplier(10)->Range(100, 10000);

// From the load request to the first playable frame, the files already read.
void BM_SyntheticBuild(benchmark::State& state) {
    for (auto _ : state) {
        const auto backend = gameWithRoom(state, items(state));
        if (!backend) return;
        World& world = backend->world();
        world.loadSceneNow("Empty");
        for (const auto& root : world.roots())
            root->destroy();
        backend->stepFrames(1);
        const auto start = Clock::now();
        world.loadSceneNow(syntheticRoom(items(state)));
        backend->stepFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_SyntheticBuild)->RangeMultiplier(10)->Range(100, 10000)->UseManualTime();

// The room replaced by an empty scene.
void BM_SyntheticTeardown(benchmark::State& state) {
    for (auto _ : state) {
        const auto backend = gameWithRoom(state, items(state));
        if (!backend) return;
        const auto start = Clock::now();
        backend->world().loadSceneNow("Empty");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_SyntheticTeardown)->RangeMultiplier(10)->Range(100, 10000)->UseManualTime();

// What a tap in the middle of the room reaches.
void BM_SyntheticHit(benchmark::State& state) {
    const auto backend = gameWithRoom(state, items(state));
    if (!backend) return;
    InputSystem* input = backend->world().system<InputSystem>();
    const Vec2 middle{backend->world().screen().width * 0.5f,
                      backend->world().screen().height * 0.5f};
    for (auto _ : state)
        benchmark::DoNotOptimize(input->hitAt(middle));
}
BENCHMARK(BM_SyntheticHit)->RangeMultiplier(10)->Range(100, 10000);

}  // namespace
}  // namespace tn::bench
