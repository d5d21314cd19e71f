// The autoplay bot's whole run, all eight rooms, as its own process (the game's executable with
// --headless --autoplay): its wall time and its peak resident memory, both in all (peak_MB: the
// shared libraries' pages too) and its own (peak_private_MB: the anonymous pages, the heap and
// the stacks, sampled every 20 ms while it runs).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

constexpr double kPeakMemoryBudgetMB = 16.0;
constexpr auto kSampleEvery = std::chrono::milliseconds(20);

// The process's anonymous resident memory now, in kB ("RssAnon" of /proc/PID/status); 0 when
// it cannot be read.
long privateKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "RssAnon:") return (status >> kb) ? kb : 0;
        status.ignore(4096, '\n');
    }
    return 0;
}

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
        long privatePeak = 0;
        pid_t waited = 0;
        while ((waited = wait4(child, &status, WNOHANG, &usage)) == 0) {
            privatePeak = std::max(privatePeak, privateKilobytes(child));
            std::this_thread::sleep_for(kSampleEvery);
        }
        if (waited != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the autoplay run did not finish every room");
            return;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
        state.counters["peak_private_MB"] = static_cast<double>(privatePeak) / 1024.0;
        state.counters["budget_MB"] = kPeakMemoryBudgetMB;
        state.counters["wall_s"] = seconds;
    }
}
BENCHMARK(BM_AutoplayWholeRun)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
