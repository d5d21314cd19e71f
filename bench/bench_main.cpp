// The benchmarks' process starts the game's statics as the game's own executables do.

#include <benchmark/benchmark.h>

#include "game/launch_values.h"

int main(int argc, char** argv) {
    nest::resetLaunchValues();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
