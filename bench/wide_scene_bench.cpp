// Scenes of 4,000 and 40,000 objects built from data: side by side and referring to each other,
// and one object with as many children changed by its edits; and a scene of as many roots
// replaced by an empty one. Each build and teardown must grow with the number of objects, not
// with its square.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "backends/headless/headless_backend.h"
#include "core/probe_component.h"
#include "support/headless_fixture.h"
#include "support/temp_dir.h"

namespace tn::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::string name(int i) {
    return "\"O" + std::to_string(i) + "\"";
}

// Every object's probe targets the object at the other end of the list.
std::string referringScene(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"name": )" + name(i) +
             R"(, "components": [{"type": "Probe", "target": )" + name(n - 1 - i) + "}]}";
    return s + "]}";
}

// One object of `n` children, each renamed and tagged by the object's edits.
std::string editedScene(int n) {
    std::string s = R"({"objects": [{"name": "Root", "children": [)";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"name": )" + name(i) + "}";
    s += R"(], "edit": {)";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + name(i) + R"(: {"name": "E)" + std::to_string(i) +
             R"(", "tag": "Edited"})";
    return s + "}}]}";
}

void buildEach(benchmark::State& state, std::string (*scene)(int)) {
    const test::TempDir dir;
    dir.write("scenes/Wide.json", scene(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Into a game that has no scene yet: the figure is the build, not the previous teardown.
        HeadlessBackend backend(test::gameOptions(dir.path()));
        test::registerProbe(backend.world());
        std::string error;
        const auto start = Clock::now();
        const bool loaded = backend.world().loadSceneNow("Wide", &error);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}

void BM_WideSceneReferences(benchmark::State& state) {
    buildEach(state, referringScene);
}
BENCHMARK(BM_WideSceneReferences)
    ->Arg(4000)
    ->Arg(40000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WideSceneEdits(benchmark::State& state) {
    buildEach(state, editedScene);
}
BENCHMARK(BM_WideSceneEdits)->Arg(4000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond);

// `n` roots side by side, each with a probe whose hooks run as it goes.
std::string rootsScene(int n) {
    std::string s = R"({"objects": [)";
    for (int i = 0; i < n; ++i)
        s += std::string(i ? "," : "") + R"({"name": )" + name(i) +
             R"(, "components": [{"type": "Probe", "label": "p"}]})";
    return s + "]}";
}

// The load of an empty scene after a wide one: the figure is the teardown of its roots.
void BM_WideSceneTeardown(benchmark::State& state) {
    const test::TempDir dir;
    dir.write("scenes/Wide.json", rootsScene(static_cast<int>(state.range(0))));
    dir.write("scenes/Empty.json", R"({"objects": []})");
    for (auto _ : state) {
        HeadlessBackend backend(test::gameOptions(dir.path()));
        test::registerProbe(backend.world());
        std::string error;
        if (!backend.world().loadSceneNow("Wide", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        backend.world().log().clear();
        const auto start = Clock::now();
        const bool loaded = backend.world().loadSceneNow("Empty", &error);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!loaded) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_WideSceneTeardown)
    ->Arg(4000)
    ->Arg(40000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tn::bench
