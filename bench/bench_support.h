#pragma once
// What the benchmarks measure beyond time: heap allocations (every operator new of the
// benchmark program is counted) and the process's peak memory.

#include <cstdint>

namespace tn::bench {

// Heap allocations made by the whole program so far.
uint64_t allocationCount();
// The most memory the process has held at once, in megabytes.
double peakMemoryMegabytes();

}  // namespace tn::bench
