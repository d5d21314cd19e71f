// The compact test room (19 items): a frame idle and while an item is dragged, the room's build
// from the load request to its first playable frame, heap allocations per idle frame and the
// peak memory of a minute of play, and heap allocations of the browser's drawing of a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "backends/headless/scripted_input.h"
#include "backends/web/canvas_drawer.h"
#include "bench_rooms.h"
#include "bench_support.h"
#include "engine/core/scene_object.h"
#include "game/room/item.h"
#include "web/fake_canvas.h"

namespace tn::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The room waits this long before it can be played.
constexpr int kStartPauseFrames = 2 * 60 + 10;

std::unique_ptr<HeadlessBackend> freshGame() {
    return std::make_unique<HeadlessBackend>(roomOptions());
}

bool loadRoom(benchmark::State& state, HeadlessBackend& backend, const std::string& scene) {
    if (const std::string error = useTestRoom(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return false;
    }
    if (backend.world().loadSceneNow(scene)) return true;
    state.SkipWithError(("the scene " + scene + " did not load").c_str());
    return false;
}

void BM_TestRoomFrame(benchmark::State& state) {
    const auto backend = freshGame();
    if (!loadRoom(state, *backend, "TestRoom")) return;
    backend->stepFrames(kStartPauseFrames);
    for (auto _ : state)
        backend->stepFrames(1);
}
BENCHMARK(BM_TestRoomFrame);

// The vase is held and moved a little every frame; also counts the heap allocations per frame.
void BM_TestRoomDragFrame(benchmark::State& state) {
    const auto backend = freshGame();
    if (!loadRoom(state, *backend, "TestRoom")) return;
    backend->stepFrames(kStartPauseFrames);
    const SceneObject* vase = nullptr;
    for (const Item* item : backend->world().findComponents<Item>())
        if (item->object().name() == "Vase") vase = &item->object();
    if (!vase) {
        state.SkipWithError("the test room has no vase");
        return;
    }
    ScriptedInput input(*backend);
    const Vec2 from = input.screenPositionOf(*vase);
    input.press(from);
    input.move(from + Vec2{20.f, 0.f});
    float step = 1.f;
    uint64_t frames = 0;
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        step = -step;
        input.move(input.position() + Vec2{step, step});
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
    input.release();
}
BENCHMARK(BM_TestRoomDragFrame);

// A fresh game each time; the room's files are read from disk.
void BM_TestRoomBuildCold(benchmark::State& state) {
    for (auto _ : state) {
        auto backend = freshGame();
        const auto start = Clock::now();
        if (!loadRoom(state, *backend, "TestRoom")) return;
        backend->stepFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_TestRoomBuildCold)->UseManualTime();

// A fresh game each time whose resources already hold the room's files: the room was loaded
// once and everything of it destroyed, the sound manager that outlives scenes too.
void BM_TestRoomBuildWarm(benchmark::State& state) {
    for (auto _ : state) {
        auto backend = freshGame();
        if (!loadRoom(state, *backend, "TestRoom")) return;
        backend->stepFrames(1);
        if (!loadRoom(state, *backend, "Empty")) return;
        for (const auto& root : backend->world().roots())
            root->destroy();
        backend->stepFrames(1);
        const auto start = Clock::now();
        if (!loadRoom(state, *backend, "TestRoom")) return;
        backend->stepFrames(1);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_TestRoomBuildWarm)->UseManualTime();

// Heap allocations of one idle frame once the room has settled.
void BM_TestRoomIdleAllocations(benchmark::State& state) {
    const auto backend = freshGame();
    if (!loadRoom(state, *backend, "TestRoom")) return;
    backend->stepFrames(kStartPauseFrames);
    uint64_t frames = 0;
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        backend->stepFrames(1);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_TestRoomIdleAllocations);

// Heap allocations of the browser's frame drawer over a settled room (a canvas that only
// records, as in the drawer's tests): every picture and text is looked up in its image cache.
void BM_TestRoomCanvasDrawAllocations(benchmark::State& state) {
    const auto backend = freshGame();
    if (!loadRoom(state, *backend, "TestRoom")) return;
    backend->stepFrames(kStartPauseFrames);
    test::FakeCanvas canvas;
    CanvasDrawer drawer(canvas);
    // Settled: the drawer keeps this frame's and the last frame's items, turn about, so both
    // of its lists have their room after two frames.
    for (int i = 0; i < 3; ++i)
        drawer.draw(backend->renderList(), 1280, 720);
    uint64_t frames = 0;
    const uint64_t before = allocationCount();
    for (auto _ : state) {
        drawer.draw(backend->renderList(), 1280, 720);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
    state.counters["images"] = static_cast<double>(drawer.images());
}
BENCHMARK(BM_TestRoomCanvasDrawAllocations);

// A minute of the test room at 60 frames a second; run alone, the process's peak is the room's.
void BM_TestRoomMinutePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const auto backend = freshGame();
        if (!loadRoom(state, *backend, "TestRoom")) return;
        backend->stepFrames(60 * 60);
    }
    state.counters["peak_mb"] = peakMemoryMegabytes();
}
BENCHMARK(BM_TestRoomMinutePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tn::bench
