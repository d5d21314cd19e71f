#pragma once
// What the benchmarks measure beyond time: heap allocations (every operator new of the
// benchmark program is counted) and the process's peak memory.

#include <cstdint>

namespace tn::bench {

// Heap allocations made by the whole program so far.
uint64_t allocationCount();
// The most memory the process has held at once, in megabytes.
double peakMemoryMegabytes();

// Under callgrind started with --collect-atstart=no, only what runs between these is counted
// (the timed part of a benchmark, without its set-up); elsewhere they do nothing.
void countInstructionsFrom();
void countInstructionsTo();

}  // namespace tn::bench
