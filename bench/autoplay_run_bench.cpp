// The autoplay bot's whole run, all eight rooms, as its own process (the game's executable with
// --headless --autoplay): its wall time and its peak resident memory.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>

extern char** environ;

namespace {

constexpr double kPeakMemoryBudgetMB = 16.0;

void BM_AutoplayWholeRun(benchmark::State& state) {
    for (auto _ : state) {
        char binary[] = TIDYNEST_BINARY;
        char headless[] = "--headless", quiet[] = "--quiet", autoplay[] = "--autoplay";
        char ads[] = "--ads", fail[] = "fail";
        char* argv[] = {binary, headless, quiet, autoplay, ads, fail, nullptr};
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned = posix_spawn(&child, binary, &files, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) {
            state.SkipWithError("the game's executable could not be started");
            return;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the autoplay run did not finish every room");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["budget_MB"] = kPeakMemoryBudgetMB;
        state.counters["wall_s"] = seconds;
    }
}
BENCHMARK(BM_AutoplayWholeRun)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
